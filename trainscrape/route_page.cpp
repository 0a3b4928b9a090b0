#include "trainscrape/route_page.h"

#include "common/files/file_name_check.h"
#include "common/pages/page_markers.h"
#include "common/reports/report.h"
#include "common/schedule/schedule_text.h"
#include "common/text/ascii.h"
#include "common/text/bounded_copy.h"
#include "trainscrape/page_cache.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr size_t cell_size = 256;
constexpr std::string_view stop_table_marker = italian_stop_table_marker;
constexpr std::string_view cell_marker = "E6;'>";
constexpr size_t none = std::string_view::npos;

bool begins_with_dashes(const char *time)
{
	return strncmp(time, "----", 4) == 0;
}

// Finds the next cell marker at or after `from` (none: no search) and
// copies its cell text into `cell`, cut at 255 characters. Returns where
// the cell ends: its "<", or the end of the page when no "<" follows, so
// that no further cell is found; none when there is no cell marker.
size_t read_next_cell(std::string_view page, size_t from, char *cell)
{
	if (from == none)
		return none;
	size_t marker = page.find(cell_marker, from);
	if (marker == none)
		return none;
	size_t start = marker + cell_marker.size();
	size_t end = page.find('<', start);
	if (end == none)
		end = page.size();
	copy_bounded(cell, cell_size, page.substr(start, end - start));
	return end;
}

// Prints one line per stop, until the last stop line or the end of the
// page. A stop that the page ends inside gives no line.
void print_stops(std::string_view page)
{
	char station[cell_size];
	char arrival[cell_size];
	char departure[cell_size];

	size_t table = page.find(stop_table_marker);
	size_t position = read_next_cell(page, table, station);
	while (position != none) {
		position = read_next_cell(page, position, arrival);
		position = read_next_cell(page, position, departure);
		if (position == none)
			return;
		normalise_time(departure);
		normalise_time(arrival);
		fold_station_name(station);
		if (begins_with_dashes(arrival)) {
			print_entry_line(departure, station);
		} else if (begins_with_dashes(departure)) {
			print_last_stop_line(arrival, station);
			return;
		} else {
			print_stop_line(arrival, departure, station);
		}
		position = read_next_cell(page, position, station);
	}
}

// The download writes each blank of a link as "%20", but a control byte
// cannot go into a request line, and none may reach the record's train
// line, where it could make up lines of schedule text.
bool holds_control_byte(const char *text)
{
	for (const char *c = text; *c != '\0'; c++)
		if (is_control(*c))
			return true;
	return false;
}

} // namespace

void normalise_time(char *text)
{
	size_t length = strlen(text);
	if (length > 2 && text[2] == '.')
		text[2] = ':';
	if (length > 5 && text[5] == '.')
		text[5] = ':';
}

// A capital is lowered when it is the second character or follows a
// capital of the original text; the first character always stays.
void fold_station_name(char *text)
{
	if (text[0] == '\0')
		return;
	bool after_capital = is_upper(text[0]);
	for (size_t i = 1; text[i] != '\0'; i++) {
		bool capital = is_upper(text[i]);
		if (capital && (i == 1 || after_capital))
			text[i] = fold_lower(text[i]);
		after_capital = capital;
	}
}

void make_train_label(char *label, size_t label_size, const char *page_name)
{
	if (label_size == 0)
		return;
	copy_bounded(label, label_size, page_name);
	char *dot = strrchr(label, '.');
	if (dot != nullptr)
		*dot = '\0';
}

// A train page whose link holds a control byte is passed over whole: no
// file is read, nothing is downloaded, no record is printed.
void parse_route_page(const char *page_name, const char *page_path)
{
	if (holds_control_byte(page_path)) {
		report_passing_over("train page", page_name, "its address holds a control byte");
		return;
	}
	// A name that is refused is reported by check_file_name, like a page
	// that cannot be had; either way the record has no stops.
	cached_page page{cache_outcome::not_read, nullptr};
	if (check_file_name(page_name))
		page = read_cached_page(page_name, page_path);

	char label[cell_size];
	make_train_label(label, sizeof label, page_name);
	print_train_line(label);
	if (page.outcome == cache_outcome::read)
		print_stops(page.text);
	print_terminator();
	free(page.text);
}
