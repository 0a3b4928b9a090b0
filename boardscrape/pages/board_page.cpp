// Station boards: every train that a board lists goes into the train list.
//
// A board opens with a sentence beginning "Ce plan montre"; after it a
// line "<table ..." holds the board, whose first "</tr>" ends the header
// row. Each train row begins with a line "<tr>"; the train's link follows
// the row's first "</td>", on the same line or at the start of a later
// one. A line beginning "All stops shown up to this sign" (or, in French,
// "Avant le signe ") follows the last train row.
#include "boardscrape/pages/board_page.h"

#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "boardscrape/pages/train_list.h"
#include "common/pages/page_markers.h"

namespace {

// The patterns of a row, planned once.
constexpr search_plan cell_end = plan_of("</td>");
constexpr search_plan train_link = plan_of("<a href=");
constexpr search_plan row_start = plan_of("<tr>");

// Reads the rows from `row` on while they begin before `end_marker`, and
// lists their trains in `list`, counting them in `trains_read`. False when a
// row, or the rows after it, cannot be read.
bool add_row_trains(const page_buffer &page, train_list *list, const char *row, const char *end_marker,
		   unsigned long *trains_read)
{
	train_queue queue;
	start_train_queue(&queue, list);
	while (end_marker != nullptr && row < end_marker) {
		const char *link = find_line_start(page, find_text(page, row, cell_end), train_link);
		if (link == nullptr)
			break;
		queued_train *train = next_queued_train(&queue);
		const char *position = extract_link(page, link, train->address, sizeof train->address, train->name,
						    sizeof train->name);
		queue_train(&queue, remove_blanks(train->name));
		row = find_line_start(page, position, row_start);
		if (row == nullptr)
			break;
	}
	list_queued_trains(&queue);
	*trains_read = queue.read;
	return end_marker == nullptr || (row != nullptr && row >= end_marker);
}

} // namespace

int parse_board_page(page_buffer *page, train_list *list, FILE *file)
{
	board_reading reading;
	return parse_board_page(page, list, file, &reading);
}

int parse_board_page(page_buffer *page, train_list *list, FILE *file, board_reading *reading)
{
	*reading = board_reading::not_loaded;
	if (!load_page(page, file))
		return 0;
	const page_buffer &board_page = *page;
	const char *start = board_page.start;
	const char *board = find_line_start(board_page, find_text(board_page, start, board_opening_sentence), "<table ");
	const char *header_end = find_text(board_page, board, "</tr>");
	if (find_text(board_page, start, "aucun train ne circule") != nullptr) {
		*reading = board_reading::no_train_runs;
		return 0;
	}
	*reading = board_reading::no_board;
	if (header_end == nullptr)
		return 0;
	// The end marker in its two forms, English first.
	const char *end_marker = find_line_start(board_page, header_end, "All stops shown up to this sign");
	if (end_marker == nullptr)
		end_marker = find_line_start(board_page, header_end, "Avant le signe ");
	*reading = end_marker != nullptr ? board_reading::no_train_row : board_reading::no_end_marker;
	const char *row = find_line_start(board_page, header_end, row_start);
	if (row == nullptr)
		return 0;
	unsigned long trains_read = 0;
	int ended_well = add_row_trains(board_page, list, row, end_marker, &trains_read);
	if (trains_read > 0)
		*reading = board_reading::trains;
	return ended_well;
}
