// Reading schedule text back, one line at a time: the other direction of
// schedule_text.h, with the same pieces. A line is given without its line
// end; a carriage return before the line feed (the Windows programs'
// standard output) is taken off by the caller or by read_schedule_line.
#pragma once
#include <string_view>

enum class schedule_line_kind {
	blank,      // an empty line (after a terminator, after a header)
	comment,    // a line beginning with "#": a header or a progress line
	train,      // "Train: NAME"
	entry,      // "Enter: DEPARTURE, STATION"
	stop,       // "\tARRIVAL, DEPARTURE, STATION"
	last_stop,  // "\tARRIVAL, -, STATION"
	terminator, // "."
};

// The fields of one line; those that its kind does not have are empty.
struct schedule_line {
	schedule_line_kind kind;
	std::string_view name;      // the train's name
	std::string_view arrival;   // the time texts, possibly empty
	std::string_view departure;
	std::string_view station;
};

// Reads `line` into `out`. Returns false when it is not a line of schedule
// text; `out` is then unchanged.
bool read_schedule_line(std::string_view line, schedule_line *out);

// A time of schedule text, "H:MM" or "HH:MM", in minutes after the
// midnight that begins the day (0 to 1439). Returns false, with `minutes`
// unchanged, for any other text: an empty time, "7", "7h05", "24:00".
bool read_clock_time(std::string_view text, int *minutes);
