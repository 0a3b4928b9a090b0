/*
 * Counts clock times on past midnight: after 1430, a 5 lies below 710 and becomes 1445, with
 * day_offset now 1440.
 */
#include "common/schedule_harvest/run_on_days.h"

namespace {

constexpr int half_day = 12 * 60;
constexpr int day = 24 * 60;
constexpr int longest_run_on = 7 * day;

} // namespace

int time_after(int previous, int minutes, int &day_offset)
{
	minutes += day_offset;
	while (previous != no_run_on_time && minutes < previous - half_day && day_offset < longest_run_on) {
		minutes += day;
		day_offset += day;
	}
	return minutes;
}
