// The trains of a harvest: what skedlchart reads from schedule text.
#pragma once
#include "common/schedule/run_on_days.h"
#include "common/schedule/station_index.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A time in minutes from the midnight of the harvest's day, past 1440 for
// a train that runs on into the next day; no_time for a time that could
// not be read.
constexpr int no_time = no_run_on_time;

struct train_stop {
	int station; // index into train_harvest::stations.names
	int arrival;
	int departure;
};

struct train_run {
	std::string name; // as decoded for the chart
	size_t first_stop; // into train_harvest::stops
	size_t stop_count;
	bool has_time; // some stop has a time that could be read
};

struct train_harvest {
	std::vector<train_run> trains; // in the order read
	std::vector<train_stop> stops;
	station_index stations; // decoded; one name per station as shown
	int records_without_times = 0;
	int lines_skipped = 0;
	int files_unread = 0;
};

// How many lines that are not schedule text a file's messages name; the
// rest are counted in one line.
constexpr int named_bad_lines = 10;

// Reading one file of schedule text, line by line: its state stays with
// the reader.
struct harvest_reader;
struct harvest_reader_end {
	void operator()(harvest_reader *r) const;
};
using harvest_file = std::unique_ptr<harvest_reader, harvest_reader_end>;

// Begins reading the file `file_name` (as messages show it) into `h`.
harvest_file start_harvest_file(train_harvest &h, const char *file_name);

// Reads the next line (without its line feed).
void read_harvest_line(harvest_reader &r, std::string_view line);

// Ends the file: a train that its last record left open ends here, and
// the lines that are not schedule text get their last message.
void finish_harvest_file(harvest_reader &r);

// Reads the schedule text `text` of the file `file_name` (for messages)
// into `h`, reporting the lines that are not schedule text on standard
// error: the first named_bad_lines as "FILE:LINE: not a line of schedule
// text", the rest as "FILE: N more lines that are not schedule text"; a
// file of such lines alone as "FILE: no schedule text in this file".
void read_harvest_text(train_harvest &h, std::string_view text, const char *file_name);

// The stops of train `t`.
inline const train_stop *stops_of(const train_harvest &h, const train_run &t)
{
	return h.stops.data() + t.first_stop;
}
