// The trains of a harvest: what skedlchart reads from schedule text.
#pragma once
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A time in minutes from the midnight of the harvest's day, past 1440 for
// a train that runs on into the next day; no_time for a time that could
// not be read.
constexpr int no_time = -1;

struct train_stop {
	int station; // index into harvest::station_names
	int arrival;
	int departure;
};

struct train_run {
	std::string name; // as decoded for the chart
	size_t first_stop; // into harvest::stops
	size_t stop_count;
	bool has_time; // some stop has a time that could be read
};

struct harvest {
	std::vector<train_run> trains; // in the order read
	std::vector<train_stop> stops;
	std::vector<std::string> station_names; // decoded; one entry per name as shown
	int records_without_times = 0;
	int lines_skipped = 0;
	int files_unread = 0;
	// Station names as read (kept in raw_names, which never moves them),
	// and as decoded, to their index.
	std::deque<std::string> raw_names;
	std::unordered_map<std::string_view, int> raw_station_index;
	std::unordered_map<std::string, int> station_index;
};

// How many lines that are not schedule text a file's messages name; the
// rest are counted in one line.
constexpr int named_bad_lines = 10;

// Reading one file of schedule text, line by line.
struct harvest_reader {
	harvest &h;
	const char *file_name; // for messages
	FILE *messages;
	long line_number = 0;
	bool in_train = false; // the last train is still being read
	bool record_has_train = false;
	int day_offset = 0; // of the train being read, for times past midnight
	int last_time = no_time;
	// Lines that are not schedule text: the first named_bad_lines are
	// named, held back until the file shows a line of records, since a
	// file with none at all (a README, a page) gets one line instead.
	long bad_lines = 0;
	long held_bad_lines[named_bad_lines] = {};
	bool has_records = false;
};

// Reads the next line (without its line feed).
void read_harvest_line(harvest_reader &r, std::string_view line);

// Ends the file: a train that its last record left open ends here, and
// the lines that are not schedule text get their last message.
void finish_harvest_file(harvest_reader &r);

// Reads the schedule text `text` of the file `file_name` (for messages)
// into `h`, reporting the lines that are not schedule text on `messages`
// (standard error): the first named_bad_lines as "FILE:LINE: not a line of
// schedule text", the rest as "FILE: N more lines that are not schedule
// text"; a file of such lines alone as "FILE: no schedule text in this
// file".
void read_harvest_text(harvest &h, std::string_view text, const char *file_name, FILE *messages = stderr);

// The stops of train `t`.
inline const train_stop *stops_of(const harvest &h, const train_run &t)
{
	return h.stops.data() + t.first_stop;
}
