/*
 * Parses the stations text in one pass: the first line with content that splits as CSV sets the
 * columns, and each later one is checked against them before it becomes an entry. A
 * stations_reader carries the line number, the columns and the ids seen from step to step. A
 * faulty station line is reported and skipped, so that one run can name several faults, while a
 * bad header ends the reading at once. The list may therefore hold entries even when the result is
 * false.
 */
#include "skedlgtfs/stations_file.h"

#include "common/text/ascii.h"
#include "skedlgtfs/csv_text.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The column of each field the stations file has; -1 for a column that
// is absent.
struct columns {
	int name = -1, lat = -1, lon = -1, id = -1;
	// Fields in the header; a station line must have as many.
	size_t count = 0;
};

struct stations_reader {
	const char *file_name;
	long line_number = 0;
	columns at;
	station_list &out;
	// Ids taken so far, whether read from the file or made here.
	std::unordered_set<std::string> ids;
	bool faulty = false;
};

// A header name or a number without the blanks and tabs that a
// spreadsheet may put beside it ("name, lat, lon").
std::string trimmed(std::string_view text)
{
	while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
		text.remove_prefix(1);
	while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
		text.remove_suffix(1);
	return std::string(text);
}

void fault(stations_reader &r, const char *why, std::string_view name = {})
{
	fprintf(stderr, "%s:%ld: %s", r.file_name, r.line_number, why);
	if (!name.empty())
		fprintf(stderr, " '%.*s'", static_cast<int>(name.size()), name.data());
	fputc('\n', stderr);
	r.faulty = true;
}

bool read_header(stations_reader &r, const std::vector<std::string> &fields)
{
	for (size_t i = 0; i < fields.size(); i++) {
		std::string field = trimmed(fields[i]);
		int *slot = field == "name" ? &r.at.name : field == "lat" ? &r.at.lat
			  : field == "lon"  ? &r.at.lon  : field == "id"  ? &r.at.id : nullptr;
		// The first column of a name wins: in "name,lat,lon,lat" the latitude is column 1.
		if (slot != nullptr && *slot < 0)
			*slot = static_cast<int>(i);
	}
	r.at.count = fields.size();
	if (r.at.name < 0 || r.at.lat < 0 || r.at.lon < 0) {
		fault(r, "the header must name the columns name, lat and lon");
		return false;
	}
	return true;
}

bool has_control(std::string_view text)
{
	for (char c : text)
		if (is_control(c))
			return true;
	return false;
}

void read_station(stations_reader &r, std::vector<std::string> &fields)
{
	// Equal counts also keep the column indexes below within the fields.
	if (fields.size() != r.at.count)
		return fault(r, "the line has not as many fields as the header");
	// Only the coordinates are trimmed; blanks around a name stay part of it, since names are
	// matched exactly.
	station_entry e{fields[r.at.name], trimmed(fields[r.at.lat]), trimmed(fields[r.at.lon]), {}};
	// The number counts accepted stations, not lines: after two entries the next made id is S3,
	// even if a faulty line lay between.
	e.id = r.at.id >= 0 ? fields[r.at.id] : "S" + std::to_string(r.out.entries.size() + 1);
	if (e.name.empty() || has_control(e.name))
		return fault(r, "a station needs a name without control characters");
	if (!is_degrees(e.lat, 90) || !is_degrees(e.lon, 180))
		return fault(r, "lat must be decimal degrees from -90 to 90, lon from -180 to 180, for", e.name);
	if (e.id.empty() || has_control(e.id))
		return fault(r, "no id without control characters for", e.name);
	if (!r.ids.insert(e.id).second)
		return fault(r, "a second station has the id", e.id);
	// The size before the push below is the index of this entry, so nothing may be added to the
	// entries between the two.
	if (!r.out.by_name.emplace(e.name, r.out.entries.size()).second)
		return fault(r, "a second line names the station", e.name);
	r.out.entries.push_back(std::move(e));
}

} // namespace

bool is_degrees(std::string_view text, double limit)
{
	size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
	size_t digits = 0;
	while (i < text.size() && is_digit(text[i]))
		i++, digits++;
	if (i < text.size() && text[i] == '.') {
		size_t fraction = 0;
		for (i++; i < text.size() && is_digit(text[i]); i++)
			fraction++;
		if (fraction == 0)
			return false;
	}
	// Only digits before the point are counted, so ".5" and "1234" are refused, and "48.8N" is
	// because the scan stops short of its end. "-0.5" passes.
	if (digits == 0 || i != text.size() || digits > 3)
		return false;
	double value = strtod(std::string(text).c_str(), nullptr);
	return value >= -limit && value <= limit;
}

bool read_stations_text(std::string_view text, const char *file_name, station_list &out)
{
	stations_reader r{file_name, 0, {}, out, {}, false};
	if (text.substr(0, byte_order_mark.size()) == byte_order_mark)
		text.remove_prefix(byte_order_mark.size());
	bool header_read = false;
	std::vector<std::string> fields;
	while (!text.empty()) {
		size_t end = text.find('\n');
		std::string_view line = text.substr(0, end);
		// A last line without a line feed takes all the text that is left, which ends the loop.
		text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
		r.line_number++;
		// Lets files with CR LF line ends read the same as those with LF.
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		if (line.empty())
			continue;
		if (!split_csv_line(line, fields)) {
			fault(r, "a quoted field is not closed where it should be");
		} else if (!header_read) {
			header_read = true;
			if (!read_header(r, fields))
				return false;
		} else {
			read_station(r, fields);
		}
	}
	if (!header_read) {
		r.line_number = 1;
		fault(r, "the file is empty: it needs the header name,lat,lon");
		return false;
	}
	return !r.faulty;
}
