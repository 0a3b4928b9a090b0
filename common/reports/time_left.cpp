#include "common/reports/time_left.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

int64_t estimate_ms_left(int64_t spent_ms, int done, int remaining)
{
	if (done <= 0)
		return -1;
	if (remaining <= 0 || spent_ms <= 0)
		return 0;
	// The mean is taken last, so that short downloads do not round to
	// nothing, unless the product would not fit.
	if (spent_ms > INT64_MAX / remaining)
		return spent_ms / done * remaining;
	return spent_ms * remaining / done;
}

void word_time_left(int64_t ms_left, char *text, size_t size)
{
	// Rounded without adding to `ms_left` first, which may be as large as
	// the type holds.
	int64_t seconds = ms_left < 0 ? 0 : ms_left / 1000 + (ms_left % 1000 >= 500 ? 1 : 0);
	if (seconds < 1)
		seconds = 1;
	if (seconds < 60) {
		snprintf(text, size, "about %" PRId64 " s left", seconds);
		return;
	}
	int64_t minutes = (seconds + 30) / 60;
	if (minutes < 60) {
		snprintf(text, size, "about %" PRId64 " min left", minutes);
		return;
	}
	int64_t hours = minutes / 60;
	minutes %= 60;
	if (minutes == 0)
		snprintf(text, size, "about %" PRId64 " h left", hours);
	else
		snprintf(text, size, "about %" PRId64 " h %" PRId64 " min left", hours, minutes);
}
