// The pause sleeps most of its length in one sleep, which may end late by
// the system's timer slack or a busy machine's delay, then finishes with
// short sleeps, reading the clock after each, so that it ends just past
// the floor however the long sleep went.
#include "net/pause.h"

#include "net/clock.h"

namespace {

// Where the pause aims to end: this far past the floor, so that a clock
// read a little early still leaves it longer than the floor.
constexpr int64_t past_floor_us = 500;
// The part slept in short sleeps, wider than a Windows timer tick
// (15.6 ms) so that the long sleep's lateness is caught by them.
constexpr int64_t finishing_us = 20000;
constexpr int64_t short_sleep_us = 1000;

int pause_count = 0;

} // namespace

void pause_between_requests()
{
	pause_count++;
	const int64_t target_us = pause_floor_in_force_us + past_floor_us;
	int64_t start = monotonic_us();
	for (;;) {
		int64_t left = target_us - (monotonic_us() - start);
		if (left <= 0)
			return;
		if (left > finishing_us)
			sleep_us(left - finishing_us);
		else
			sleep_us(left < short_sleep_us ? left : short_sleep_us);
	}
}

int pauses_made()
{
	return pause_count;
}
