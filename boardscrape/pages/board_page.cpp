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

// The patterns of a row, planned once.
constexpr search_plan cell_end = plan_of("</td>");
constexpr search_plan train_link = plan_of("<a href=");
constexpr search_plan row_start = plan_of("<tr>");

// A row's train. It is listed three rows later, so that the look-up of
// its name in the train list, started meanwhile (expect_train, then
// expect_train_again), does not wait for memory; the list comes out the
// same, as nothing reads it before the board is done.
struct row_train {
	char text[link_text_size];
	char address[link_address_size];
	name_key key; // of text
};

constexpr int trains_held = 4;
// How many rows after its own a train's name is looked for in the slot
// that expect_train brought in.
constexpr int rows_to_name = 2;

// Reads the rows from `row` on while they begin before `end_marker`, and
// lists their trains in `list`. 0 when a row, or the rows after it, cannot
// be read.
int add_row_trains(train_list *list, const char *row, const char *end_marker)
{
	row_train trains[trains_held];
	long read = 0;   // trains read from rows
	long listed = 0; // of those, the ones listed
	while (end_marker != nullptr && row < end_marker) {
		row_train &train = trains[read % trains_held];
		const char *link = find_line_start(find_text(row, cell_end), train_link);
		if (link == nullptr)
			break;
		if (read - listed == trains_held - 1) {
			const row_train &oldest = trains[listed++ % trains_held];
			add_train(list, oldest.key, oldest.address);
		}
		const char *position = extract_link(link, train.address, sizeof train.address,
						    train.text, sizeof train.text);
		remove_blanks(train.text);
		train.key = key_of(train.text);
		expect_train(list, train.key);
		if (read - rows_to_name >= listed)
			expect_train_again(list, trains[(read - rows_to_name) % trains_held].key);
		read++;
		row = find_line_start(position, row_start);
		if (row == nullptr)
			break;
	}
	for (; listed < read; listed++)
		add_train(list, trains[listed % trains_held].key, trains[listed % trains_held].address);
	return end_marker == nullptr || (row != nullptr && row >= end_marker);
}

} // namespace

int parse_board_page(train_list *list, FILE *file)
{
	if (!load_page(file))
		return 0;
	const char *start = page_start();
	const char *board = find_line_start(find_text(start, "Ce plan montre"), "<table ");
	const char *header_end = find_text(board, "</tr>");
	// The searches that may have to read the whole page go together, in
	// one pass: the sentence that says no train runs, and the two forms
	// of the end marker, English first.
	page_query whole_page[] = {
		{start, plan_of("aucun train ne circule"), false, nullptr, nullptr},
		{header_end, plan_of("All stops shown up to this sign"), true, nullptr, nullptr},
		{header_end, plan_of("Avant le signe "), true, nullptr, nullptr},
	};
	find_each(whole_page, header_end != nullptr ? 3 : 1);
	if (whole_page[0].found != nullptr || header_end == nullptr)
		return 0;
	const char *end_marker = whole_page[1].found != nullptr ? whole_page[1].found : whole_page[2].found;
	const char *row = find_line_start(header_end, row_start);
	if (row == nullptr)
		return 0;
	return add_row_trains(list, row, end_marker);
}
