// Station boards: every train that a board lists goes into the train list.
//
// A board opens with a sentence beginning "Ce plan montre"; after it a
// line "<table ..." holds the board, whose first "</tr>" ends the header
// row. Each train row begins with a line "<tr>"; the train's link follows
// the row's first "</td>", on the same line or at the start of a later
// one. A line beginning "All stops shown up to this sign" (or, in French,
// "Avant le signe ") follows the last train row.
#include "boardscrape/pages/board_page.h"

#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "boardscrape/pages/train_list.h"

namespace {

constexpr size_t link_text_size = 512;
constexpr size_t link_address_size = 512;

// Lists the train of the row at `row`. Returns the start of the next row,
// or null when the row or the rows after it cannot be read.
const char *add_row_train(const char *row)
{
	char link_text[link_text_size];
	char link_address[link_address_size];

	const char *link = find_line_start(find_text(row, "</td>"), "<a href=");
	if (link == nullptr)
		return nullptr;
	const char *position = extract_link(link, link_address, sizeof link_address,
					    link_text, sizeof link_text);
	remove_blanks(link_text);
	add_train(link_text, link_address);
	return find_line_start(position, "<tr>");
}

const char *board_end_marker(const char *header_end)
{
	const char *marker = find_line_start(header_end, "All stops shown up to this sign");
	if (marker == nullptr)
		marker = find_line_start(header_end, "Avant le signe ");
	return marker;
}

} // namespace

int parse_board_page(FILE *file)
{
	if (!load_page(file))
		return 0;
	const char *start = page_start();
	if (find_text(start, "aucun train ne circule") != nullptr)
		return 0;
	const char *board = find_line_start(find_text(start, "Ce plan montre"), "<table ");
	const char *header_end = find_text(board, "</tr>");
	if (header_end == nullptr)
		return 0;
	const char *end_marker = board_end_marker(header_end);
	const char *row = find_line_start(header_end, "<tr>");
	if (row == nullptr)
		return 0;
	while (end_marker != nullptr && row < end_marker) {
		row = add_row_train(row);
		if (row == nullptr)
			return 0;
	}
	return 1;
}
