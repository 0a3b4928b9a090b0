/*
 * Splits a line of schedule text into its kind and fields, and turns clock texts into minutes.
 * read_schedule_line tries the kinds in turn, the helpers taking pieces off the front of the text,
 * and fills a local line that reaches the caller only on success. The fields are views into the
 * caller's text, which must outlive them.
 */
#include "common/schedule/schedule_reader.h"

#include "common/schedule/schedule_text.h"
#include "common/text/ascii.h"

namespace {

bool take_prefix(std::string_view &text, std::string_view prefix)
{
	if (text.substr(0, prefix.size()) != prefix)
		return false;
	text.remove_prefix(prefix.size());
	return true;
}

// The time text before the first separator; the writer's times never
// hold one, so the rest (the station) may.
bool take_time_field(std::string_view &text, std::string_view *field)
{
	size_t end = text.find(field_separator);
	if (end == std::string_view::npos)
		return false;
	*field = text.substr(0, end);
	// sizeof counts the literal's NUL, hence the 1 taken off: two bytes are skipped, the comma and
	// the blank.
	text.remove_prefix(end + sizeof field_separator - 1);
	return true;
}

// May leave `line` half filled on failure, so the caller must drop it then.
bool read_stop_fields(std::string_view rest, schedule_line *line)
{
	if (!take_time_field(rest, &line->arrival) || !take_time_field(rest, &line->departure))
		return false;
	line->station = rest;
	// The dash is cleared here, so that it is never handed on as a time text.
	if (line->departure == no_departure) {
		line->kind = schedule_line_kind::last_stop;
		line->departure = {};
	} else {
		line->kind = schedule_line_kind::stop;
	}
	return true;
}

} // namespace

bool read_schedule_line(std::string_view text, schedule_line *out)
{
	if (!text.empty() && text.back() == '\r')
		text.remove_suffix(1);
	schedule_line line{};
	std::string_view rest = text;
	if (text.empty()) {
		line.kind = schedule_line_kind::blank;
	} else if (text[0] == '#') {
		line.kind = schedule_line_kind::comment;
	} else if (text == terminator_line) {
		line.kind = schedule_line_kind::terminator;
	} else if (take_prefix(rest, train_line_start)) {
		line.kind = schedule_line_kind::train;
		line.name = rest;
	} else if (take_prefix(rest, entry_line_start)) {
		if (!take_time_field(rest, &line.departure))
			return false;
		line.kind = schedule_line_kind::entry;
		line.station = rest;
	} else if (take_prefix(rest, stop_line_start)) {
		if (!read_stop_fields(rest, &line))
			return false;
	} else {
		return false;
	}
	*out = line;
	return true;
}

bool read_clock_time(std::string_view text, int *minutes)
{
	size_t colon = text.find(':');
	// Exactly two characters must follow the colon: "7:05" has its colon at 1 and a size of 4.
	if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
		return false;
	// A second colon fails here too, being no digit.
	for (size_t i = 0; i < text.size(); i++)
		if (i != colon && !is_digit(text[i]))
			return false;
	int hours = 0;
	for (size_t i = 0; i < colon; i++)
		hours = hours * 10 + (text[i] - '0');
	int mins = (text[colon + 1] - '0') * 10 + (text[colon + 2] - '0');
	if (hours > 23 || mins > 59)
		return false;
	*minutes = hours * 60 + mins;
	return true;
}
