// Records of schedule text become trains. The records that boardscrape's
// parser makes from broken pages are read too: a record that begins with
// a stop line (a train named after its file and line), a second train line
// inside a record (a new train), a record without a last stop, and a
// terminator alone (a page without stops, which counts as a record
// without times).
#include "skedlchart/harvest.h"

#include "common/reports/report.h"
#include "common/schedule/harvest_words.h"
#include "common/schedule/record_steps.h"
#include "common/schedule/schedule_reader.h"
#include "common/text/name_text.h"

#include <cstdio>

namespace {

// The words for a file with lines that are not schedule text.
constexpr char no_schedule_text[] = "no schedule text in this file";
constexpr char more_bad_lines_format[] = "%ld more lines that are not schedule text";

} // namespace

// The state of reading one file.
struct harvest_reader {
	train_harvest &h;
	const char *file_name; // for messages
	long line_number = 0;
	bool in_train = false; // the last train is still being read
	bool record_has_train = false;
	run_on_clock clock = run_on_clock(); // of the train being read, for times past midnight
	// Lines that are not schedule text: the first named_bad_lines are
	// named, held back until the file shows a line of records, since a
	// file with none at all (a README, a page) gets one line instead.
	long bad_lines = 0;
	long held_bad_lines[named_bad_lines] = {};
	bool has_records = false;
};

namespace {

void finish_train(harvest_reader &r)
{
	if (!r.in_train)
		return;
	r.in_train = false;
	if (!r.h.trains.back().has_time)
		r.h.records_without_times++;
}

// Starts a train with `name` as shown.
void start_train(harvest_reader &r, std::string name)
{
	finish_train(r);
	train_run t{std::move(name), r.h.stops.size(), 0, false};
	r.h.trains.push_back(std::move(t));
	r.in_train = true;
	r.record_has_train = true;
	r.clock = run_on_clock();
}

// The minutes of a time text, counted on into the next day when the
// train's times went back past midnight.
int train_time(harvest_reader &r, std::string_view text)
{
	int minutes = read_run_on_time(r.clock, text);
	if (minutes != no_time)
		r.h.trains.back().has_time = true;
	return minutes;
}

void add_stop(harvest_reader &r, std::string_view arrival, std::string_view departure, std::string_view station)
{
	if (!r.in_train) {
		char line[32];
		snprintf(line, sizeof line, ":%ld", r.line_number);
		start_train(r, decode_name(std::string(r.file_name) + line));
	}
	train_stop stop{station_index_of(r.h.stations, station), no_time, no_time};
	stop.arrival = train_time(r, arrival);
	stop.departure = train_time(r, departure);
	r.h.stops.push_back(stop);
	r.h.trains.back().stop_count++;
}

void name_bad_line(const harvest_reader &r, long line_number)
{
	report_at_line(r.file_name, line_number, not_schedule_line_text);
}

// The lines held back are named once the file shows a line of records.
void note_records(harvest_reader &r)
{
	if (r.has_records)
		return;
	r.has_records = true;
	for (long i = 0; i < r.bad_lines && i < named_bad_lines; i++)
		name_bad_line(r, r.held_bad_lines[i]);
}

void note_bad_line(harvest_reader &r)
{
	r.h.lines_skipped++;
	if (r.bad_lines < named_bad_lines) {
		if (r.has_records)
			name_bad_line(r, r.line_number);
		else
			r.held_bad_lines[r.bad_lines] = r.line_number;
	}
	r.bad_lines++;
}

// A terminator: a record without a train counts as one without times.
void end_record(harvest_reader &r)
{
	if (!r.record_has_train)
		r.h.records_without_times++;
	finish_train(r);
	r.record_has_train = false;
}

constexpr record_steps<harvest_reader> steps{start_train, add_stop, end_record};

void read_line(harvest_reader &r, std::string_view text)
{
	schedule_line line;
	if (!read_schedule_line(text, &line)) {
		note_bad_line(r);
		return;
	}
	if (line.kind != schedule_line_kind::blank && line.kind != schedule_line_kind::comment)
		note_records(r);
	bool has_stops = r.in_train && r.h.trains.back().stop_count > 0;
	follow_record_line(r, line, has_stops ? &r.h.trains.back().name : nullptr, steps);
}

} // namespace

void read_harvest_line(harvest_reader &r, std::string_view line)
{
	r.line_number++;
	read_line(r, line);
}

void finish_harvest_file(harvest_reader &r)
{
	finish_train(r);
	if (r.bad_lines == 0)
		return;
	if (!r.has_records) {
		report_about_file(r.file_name, no_schedule_text);
	} else if (r.bad_lines > named_bad_lines) {
		char text[80];
		snprintf(text, sizeof text, more_bad_lines_format, r.bad_lines - named_bad_lines);
		report_about_file(r.file_name, text);
	}
}

void harvest_reader_end::operator()(harvest_reader *r) const
{
	delete r;
}

harvest_file start_harvest_file(train_harvest &h, const char *file_name)
{
	return harvest_file(new harvest_reader{h, file_name});
}

void read_harvest_text(train_harvest &h, std::string_view text, const char *file_name)
{
	harvest_reader r{h, file_name};
	while (!text.empty()) {
		size_t end = text.find('\n');
		read_harvest_line(r, text.substr(0, end));
		if (end == std::string_view::npos)
			break;
		text.remove_prefix(end + 1);
	}
	finish_harvest_file(r);
}
