/*
 * Counts a train's clock times on past midnight, each call starting from the clock that the last
 * one left.
 */
#include "common/schedule/run_on_days.h"

#include "common/schedule/schedule_reader.h"

namespace {

constexpr int half_day = 12 * 60;
constexpr int day = 24 * 60;
constexpr int longest_run_on = 7 * day;

} // namespace

int time_after(int previous, int minutes, int &day_offset)
{
	minutes += day_offset;
	// After 1200, a time of 600 is not below 480 and stays 600.
	while (previous != no_run_on_time && minutes < previous - half_day && day_offset < longest_run_on) {
		minutes += day;
		day_offset += day;
	}
	return minutes;
}

int read_run_on_time(run_on_clock &clock, std::string_view text)
{
	int minutes = 0;
	// An unreadable time leaves the clock alone, so the next is measured from the last good one.
	if (!read_clock_time(text, &minutes))
		return no_run_on_time;
	clock.last_time = time_after(clock.last_time, minutes, clock.day_offset);
	return clock.last_time;
}
