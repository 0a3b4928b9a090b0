#include "net/pause.h"

#include "net_test_platform.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(net_pause, SleepsMoreThanThreeSecondsAndAtMostFour)
{
	int64_t cpu_before = process_cpu_ms();
	auto start = std::chrono::steady_clock::now();
	pause_between_requests();
	auto elapsed = std::chrono::steady_clock::now() - start;
	int64_t cpu_used = process_cpu_ms() - cpu_before;

	EXPECT_GT(elapsed, std::chrono::seconds(3));
	EXPECT_LE(elapsed, std::chrono::seconds(4));
	EXPECT_LT(cpu_used, 200) << "the pause should sleep, not poll";
}

} // namespace
