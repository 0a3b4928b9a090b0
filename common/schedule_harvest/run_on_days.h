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
