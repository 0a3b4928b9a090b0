// Records of schedule text become trains, in every shape that the
// harvesters write: a record that begins with a stop line (a train
// without a name), a second train line inside a record, or an entry line
// after stops (a new train), a record without a last stop, and a
// terminator alone.
#include "skedlgtfs/feed_harvest.h"

#include "common/reports/report.h"
#include "common/schedule/harvest_words.h"
#include "common/schedule/record_steps.h"
#include "common/schedule/schedule_reader.h"
#include "common/text/name_text.h"

namespace {

void start_train(feed_reader &r, std::string name)
{
	r.h.trains.push_back(feed_train{std::move(name), r.h.stops.size(), 0});
	r.in_train = true;
	r.record_begun = true;
	r.clock = run_on_clock();
}

void add_stop(feed_reader &r, std::string_view arrival, std::string_view departure, std::string_view station)
{
	if (!r.in_train)
		start_train(r, std::string());
	feed_stop stop{station_index_of(r.h.stations, station), no_feed_time, no_feed_time};
	stop.arrival = read_run_on_time(r.clock, arrival);
	stop.departure = read_run_on_time(r.clock, departure);
	r.h.stops.push_back(stop);
	r.h.trains.back().stop_count++;
}

// A terminator: a record without a train line or a stop is an empty one.
void end_record(feed_reader &r)
{
	if (!r.record_begun)
		r.h.empty_records++;
	r.in_train = false;
	r.record_begun = false;
}

constexpr record_steps<feed_reader> steps{start_train, add_stop, end_record};

} // namespace

void read_feed_line(feed_reader &r, std::string_view text)
{
	r.line_number++;
	schedule_line line;
	if (!read_schedule_line(text, &line)) {
		report_at_line(r.file_name, r.line_number, not_schedule_line_text);
		r.h.bad_lines++;
		return;
	}
	bool has_stops = r.in_train && r.h.trains.back().stop_count > 0;
	follow_record_line(r, line, has_stops ? &r.h.trains.back().name : nullptr, steps);
}
