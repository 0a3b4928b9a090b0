#include "net/pause.h"

#include "net_test_platform.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// A sleep never ends early, so the lower bound holds on any machine: it
// asks for a margin above three seconds that a clock's coarse ticks cannot
// eat up, not merely "more than 3 s".
TEST(net_pause, SleepsMoreThanThreeSecondsWithAMarginAndAtMostFour)
{
	int64_t cpu_before = process_cpu_ms();
	auto start = std::chrono::steady_clock::now();
	pause_between_requests();
	auto elapsed = std::chrono::steady_clock::now() - start;
	int64_t cpu_used = process_cpu_ms() - cpu_before;

	EXPECT_GE(elapsed, std::chrono::milliseconds(3050));
	EXPECT_LE(elapsed, std::chrono::seconds(4));
	EXPECT_LT(cpu_used, 200) << "the pause should sleep, not poll";
}

} // namespace
