// What a line of schedule text does to the record being read, the same
// for every program that reads schedule text back: a train line starts a
// train; an entry line after stops, which the writer never prints
// without a train line, starts a train of the same name; an entry or a
// stop line adds a stop (an entry has no arrival); a terminator ends the
// record.
#pragma once
#include "common/schedule/schedule_reader.h"
#include "common/text/name_text.h"

#include <string>
#include <string_view>

// What a reader does to its record.
template <typename Reader> struct record_steps {
	void (*start_train)(Reader &r, std::string name);
	void (*add_stop)(Reader &r, std::string_view arrival, std::string_view departure, std::string_view station);
	void (*end_record)(Reader &r);
};

// `line` on the record of reader `r`, whose train being read is named
// `train_with_stops` when it has stops (null otherwise).
template <typename Reader>
void follow_record_line(Reader &r, const schedule_line &line, const std::string *train_with_stops,
	const record_steps<Reader> &steps)
{
	switch (line.kind) {
	case schedule_line_kind::train:
		steps.start_train(r, decode_name(line.name));
		break;
	case schedule_line_kind::entry:
		if (train_with_stops != nullptr)
			steps.start_train(r, std::string(*train_with_stops));
		steps.add_stop(r, std::string_view(), line.departure, line.station);
		break;
	case schedule_line_kind::stop:
	case schedule_line_kind::last_stop:
		steps.add_stop(r, line.arrival, line.departure, line.station);
		break;
	case schedule_line_kind::terminator:
		steps.end_record(r);
		break;
	default:
		break;
	}
}
