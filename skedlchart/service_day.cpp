/*
 * Chooses where the service day begins and moves times onto it. The start hour comes from counting
 * the runs that touch each hour of the clock. service_shift and read_window both measure against
 * the day's start, so it must be set before either is called.
 */
#include "skedlchart/service_day.h"

#include "common/schedule/schedule_reader.h"

#include <algorithm>

namespace {

constexpr int hour = 60;
constexpr int hours_per_day = 24;
constexpr int earliest_start_hour = 3;

// The first and last times of train `t` that could be read.
bool time_span(const train_harvest &h, const train_run &t, int *first, int *last)
{
	*first = *last = no_time;
	const train_stop *stops = stops_of(h, t);
	for (size_t i = 0; i < t.stop_count; i++) {
		for (int time : {stops[i].arrival, stops[i].departure}) {
			if (time == no_time)
				continue;
			if (*first == no_time || time < *first)
				*first = time;
			if (*last == no_time || time > *last)
				*last = time;
		}
	}
	return *first != no_time;
}

// The minutes of a time of the clock counted on from the day's start.
int on_from_start(int clock, int start)
{
	return clock < start ? clock + minutes_per_day : clock;
}

} // namespace

int quietest_hour(const train_harvest &h)
{
	long long running[hours_per_day] = {};
	for (const train_run &t : h.trains) {
		int first, last;
		if (!time_span(h, t, &first, &last))
			continue;
		// Each hour that the run touches, at most once.
		int from = first / hour, to = std::min(last / hour, from + hours_per_day - 1);
		// A run from 1410 to 1460 touches hours 23 and 24, and the second counts as hour 0.
		for (int at = from; at <= to; at++)
			running[at % hours_per_day]++;
	}
	int quietest = earliest_start_hour;
	for (int k = 1; k < hours_per_day; k++) {
		int at = (earliest_start_hour + k) % hours_per_day;
		// Without any timed train all counts are 0 and hour 3 stays, which gives 180.
		if (running[at] < running[quietest])
			quietest = at;
	}
	return quietest * hour;
}

int service_shift(const train_harvest &h, const train_run &t, const service_day &day)
{
	int first, last;
	if (!time_span(h, t, &first, &last))
		return 0;
	// The earliest time decides for the whole train: with a start of 180, a train from 170 to 200
	// moves to 1610 to 1640.
	return first < day.start ? minutes_per_day : 0;
}

bool read_day_time(std::string_view text, int *minutes)
{
	if (text.size() != 5)
		return false;
	return read_clock_time(text, minutes) != 0;
}

bool read_window(std::string_view text, service_day *day)
{
	int from = 0, to = 0;
	if (text.size() != 11 || text[5] != '-' || !read_day_time(text.substr(0, 5), &from) ||
		!read_day_time(text.substr(6), &to))
		return false;
	from = on_from_start(from, day->start);
	to = on_from_start(to, day->start);
	if (to == from)
		return false;
	// With a start of 180, 10:00-09:00 gives 600 and 540, so the end moves on to 1980.
	if (to < from)
		to += minutes_per_day;
	// Nothing is written to the day before this point, so a refused text leaves its earlier window
	// as it was.
	day->windowed = true;
	day->window_from = from;
	day->window_to = to;
	return true;
}
