// The trains of a harvest as the feed needs them: each train's stops in
// order, with its times in minutes from the midnight of the service day.
#pragma once
#include "common/schedule/run_on_days.h"
#include "common/schedule/station_index.h"

#include <string>
#include <string_view>
#include <vector>

// A time that is missing or that could not be read.
constexpr int no_feed_time = no_run_on_time;

struct feed_stop {
	int station; // index into feed_harvest::stations.names
	int arrival; // minutes, past 1440 after midnight, or no_feed_time
	int departure;
};

struct feed_train {
	std::string name; // decoded; empty for a record without a train line
	size_t first_stop; // into feed_harvest::stops
	size_t stop_count;
};

struct feed_harvest {
	std::vector<feed_train> trains; // in the order read
	std::vector<feed_stop> stops;
	station_index stations; // decoded, each once
	long bad_lines = 0;
	long empty_records = 0; // terminators of records without any stop
};

// Reading one file of schedule text, line by line.
struct feed_reader {
	feed_harvest &h;
	const char *file_name; // for messages
	long line_number = 0;
	bool in_train = false;
	bool record_begun = false; // by a train line or a stop
	run_on_clock clock = run_on_clock(); // of the train being read
};

// Reads the next line, without its line feed. A line that is not
// schedule text is reported as "FILE:LINE: not a line of schedule text".
void read_feed_line(feed_reader &r, std::string_view line);

// The stops of train `t`.
inline const feed_stop *feed_stops_of(const feed_harvest &h, const feed_train &t)
{
	return h.stops.data() + t.first_stop;
}
