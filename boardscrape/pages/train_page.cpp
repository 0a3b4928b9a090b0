// A saved train page to one train record.
//
// The page's table of stops has a header row with the cell "Arr&#234;t",
// then one row per stop: the stop's name as a link, an arrival cell and a
// departure cell. Each cell opens on a line holding "<td class"; its
// content is the whole of the next line, a time or "&nbsp;".
#include "boardscrape/pages/train_page.h"

#include "boardscrape/pages/byte_scan.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "common/pages/page_markers.h"
#include "common/schedule/schedule_text.h"
#include "common/text/ascii.h"
#include "common/text/bounded_copy.h"

#include <cstring>

namespace {

constexpr size_t stop_name_size = 256;
constexpr size_t link_address_size = 256;
constexpr size_t arrival_size = 64;

// The patterns of a row, planned once.
constexpr search_plan stop_link = plan_of("<a href=");
constexpr search_plan cell_start = plan_of("<td class");
constexpr search_plan table_end_tag = plan_of("</table>");

// The start of the line after the one that holds `position`, or null when
// the page ends first (at its end mark or a byte 127 inside a line). Up to
// the page's first byte 127 the line's end is found with one scan.
const char *next_line_start(const page_buffer &page, const char *position)
{
	if (position == nullptr)
		return nullptr;
	const char *at = position;
	const char *first_stop = page.first_stop;
	if (at <= first_stop) {
		at = find_nul(at, page.end);
		if (first_stop < at || *at != '\0')
			return nullptr;
	} else {
		for (; *at != '\0'; at++) {
			if (*at == end_mark)
				return nullptr;
		}
	}
	at++;
	return *at == end_mark ? nullptr : at;
}

bool is_empty_cell(const char *content)
{
	return begins_with(content, "&nbsp;");
}

// Reads the row of stops at `row` and prints its line of the record,
// setting `printed` when it does. Returns where the next row is sought,
// or null when the record ends.
const char *print_stop_row(const page_buffer &page, const char *row, const char *train_name, bool *printed)
{
	char stop_name[stop_name_size];
	char link_address[link_address_size];
	char arrival[arrival_size] = "";

	const char *link = find_text(page, row, stop_link);
	if (link == nullptr)
		return nullptr;
	const char *position = extract_link(page, link, link_address, sizeof link_address,
					    stop_name, sizeof stop_name);
	const char *content = next_line_start(page, find_line_start(page, position, cell_start));
	if (content == nullptr)
		return nullptr;
	if (is_empty_cell(content)) {
		position = content;
	} else {
		position = extract_time(page, content);
		copy_bounded(arrival, sizeof arrival, time_text);
	}

	content = next_line_start(page, find_text(page, position, cell_start));
	if (content == nullptr)
		return nullptr;
	if (is_empty_cell(content)) {
		time_text[0] = '\0';
		position = content;
	} else {
		position = extract_time(page, content);
	}

	*printed = true;
	if (arrival[0] == '\0') {
		print_train_line(train_name);
		print_entry_line(time_text, stop_name);
		return position;
	}
	if (time_text[0] == '\0') {
		print_last_stop_line(arrival, stop_name);
		return nullptr;
	}
	print_stop_line(arrival, time_text, stop_name);
	return position;
}

} // namespace

train_page_reading parse_train_page(page_buffer *page, FILE *file, const char *train_name)
{
	if (!load_page(page, file))
		return train_page_reading::not_loaded;
	const char *row = find_text(*page, find_text(*page, page->start, train_page_stop_header), "</tr>");
	// The rows are read while they begin before the table's end.
	const char *table_end = find_text(*page, row, table_end_tag);
	bool has_header = row != nullptr;
	bool has_table = has_header && table_end != nullptr && row < table_end;
	bool printed = false;
	while (row != nullptr && table_end != nullptr && row < table_end)
		row = print_stop_row(*page, row, train_name, &printed);
	print_terminator();
	if (printed)
		return train_page_reading::record;
	if (has_table)
		return train_page_reading::no_stop_row;
	return has_header ? train_page_reading::no_table_end : train_page_reading::no_stop_table;
}
