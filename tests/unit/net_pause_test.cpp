#include "net/pause.h"

#include "net_test_platform.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Both bounds, on a clock of the test's own: more than the floor and no
// more than the ceiling (net/pause.h), sleeping, not polling. A few pauses
// in a row, as a run makes them, so that one that happens to end well
// does not hide one that does not.
TEST(net_pause, LastsMoreThanTheFloorAndAtMostTheCeiling)
{
	for (int pause = 0; pause < 2; pause++) {
		int64_t cpu_before = process_cpu_ms();
		auto start = std::chrono::steady_clock::now();
		pause_between_requests();
		auto elapsed = std::chrono::steady_clock::now() - start;
		int64_t cpu_used = process_cpu_ms() - cpu_before;

		EXPECT_GT(elapsed, std::chrono::microseconds(pause_floor_us));
		EXPECT_LE(elapsed, std::chrono::microseconds(pause_ceiling_us));
		EXPECT_LT(cpu_used, 200) << "the pause should sleep, not poll";
	}
}

} // namespace
