// The service day that the chart shows: it begins at a time of the clock
// and runs for 24 hours, so that the trains after midnight of a service
// that began the evening before come after it. A window of it may be
// chosen.
#pragma once
#include "skedlchart/harvest.h"

#include <string_view>

constexpr int minutes_per_day = 24 * 60;

struct service_day {
	int start = 0; // minutes after midnight, 0 to 1439
	// The window drawn, in minutes of the harvest's day counted on from
	// the start (from < to); none when the whole day is drawn.
	bool windowed = false;
	int window_from = 0, window_to = 0;
};

// The start of the hour in which the fewest trains run, in minutes: the
// earliest from 03:00 on among equals.
int quietest_hour(const train_harvest &h);

// What the service day adds to the times of train `t`: a day when it
// begins before the day's start, so that it comes after the evening.
int service_shift(const train_harvest &h, const train_run &t, const service_day &day);

// "HH:MM" as minutes after midnight; false for any other text.
bool read_day_time(std::string_view text, int *minutes);

// "HH:MM-HH:MM" as the window of `day`, counted on from its start; false for
// any other text, or for a window of no minutes.
bool read_window(std::string_view text, service_day *day);
