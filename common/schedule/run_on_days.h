// A train's times past midnight. Schedule text gives clock times alone: a
// time earlier than the one before it by more than 12 hours is taken to
// lie on the next day, and a smaller step back is a fault of the page,
// kept as it is. A train runs on into the next days for a week at most:
// beyond that its times stand as they are, so that no input can stretch
// the hours without end.
#pragma once

// A time that is missing or that could not be read.
constexpr int no_run_on_time = -1;

// The minutes of a clock time `minutes` (0 to 1439) that follows the
// train's time `previous` (no_run_on_time for none), `day_offset` being
// the minutes that the train has run on past midnight so far; a step
// into the next day adds to `day_offset`.
int time_after(int previous, int minutes, int &day_offset);

#include <string_view>

// A train's clock as its times are read: how far it has run on past
// midnight, and its last time.
struct run_on_clock {
	int day_offset = 0;
	int last_time = no_run_on_time;
};

// The minutes of the time text `text` of the train whose clock is
// `clock`, counted on into the next day when its times went back past
// midnight; no_run_on_time for a text that is no time.
int read_run_on_time(run_on_clock &clock, std::string_view text);
