// Records of schedule text become trains, in every shape that the
// harvesters write: a record that begins with a stop line (a train
// without a name), a second train line inside a record, or an entry line
// after stops (a new train), a record without a last stop, and a
// terminator alone.
#include "skedlgtfs/feed_harvest.h"

#include "common/name_text.h"
#include "common/report.h"
#include "common/schedule_harvest/harvest_words.h"
#include "common/schedule_reader.h"

namespace {

void start_train(feed_reader &r, std::string name)
{
	r.h.trains.push_back(feed_train{std::move(name), r.h.stops.size(), 0});
	r.in_train = true;
	r.record_begun = true;
	r.day_offset = 0;
	r.last_time = no_feed_time;
}

int train_time(feed_reader &r, std::string_view text)
{
	int minutes = 0;
	if (!read_clock_time(text, &minutes))
		return no_feed_time;
	r.last_time = time_after(r.last_time, minutes, r.day_offset);
	return r.last_time;
}

void add_stop(feed_reader &r, std::string_view arrival, std::string_view departure, std::string_view station)
{
	if (!r.in_train)
		start_train(r, std::string());
	feed_stop stop{station_index_of(r.h.stations, station), no_feed_time, no_feed_time};
	stop.arrival = train_time(r, arrival);
	stop.departure = train_time(r, departure);
	r.h.stops.push_back(stop);
	r.h.trains.back().stop_count++;
}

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
	switch (line.kind) {
	case schedule_line_kind::train:
		start_train(r, decode_name(line.name));
		break;
	case schedule_line_kind::entry:
		if (r.in_train && r.h.trains.back().stop_count > 0)
			start_train(r, std::string(r.h.trains.back().name));
		add_stop(r, {}, line.departure, line.station);
		break;
	case schedule_line_kind::stop:
	case schedule_line_kind::last_stop:
		add_stop(r, line.arrival, line.departure, line.station);
		break;
	case schedule_line_kind::terminator:
		if (!r.record_begun)
			r.h.empty_records++;
		r.in_train = false;
		r.record_begun = false;
		break;
	default:
		break;
	}
}
