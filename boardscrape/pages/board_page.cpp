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

// A row's train. It is listed some rows later, so that the look-up of its
// name in the train list, started meanwhile (prefetch_train, then
// prefetch_train_name), does not wait for memory; the list comes out the
// same, as nothing reads it before the board is done.
struct row_train {
	char text[link_text_size];
	char address[link_address_size];
	size_t length; // of text
	name_key key;  // of text, once worked out
};

// How many rows after its own a train's name is hashed and its slot in
// the list's index fetched (prefetch_train): by then the stores that wrote
// the name are done, which a read of its bytes at once would wait for.
constexpr int rows_to_key = 1;
// ... when its name is looked for in that slot (prefetch_train_name).
constexpr int rows_to_name = 3;
// ... when it is listed.
constexpr int rows_to_list = 4;
// The trains held: a power of two above rows_to_list, so that a train's
// place is found with a mask.
constexpr unsigned long trains_held = 8;
static_assert(trains_held > rows_to_list && (trains_held & (trains_held - 1)) == 0);

row_train &held_train(row_train *trains, unsigned long number)
{
	return trains[number & (trains_held - 1)];
}

void work_out_key(const train_list *list, row_train &train)
{
	train.key = key_of(std::string_view(train.text, train.length));
	prefetch_train(list, train.key);
}

// Reads the rows from `row` on while they begin before `end_marker`, and
// lists their trains in `list`. 0 when a row, or the rows after it, cannot
// be read.
int add_row_trains(train_list *list, const char *row, const char *end_marker)
{
	row_train trains[trains_held];
	unsigned long read = 0;   // trains read from rows
	unsigned long keyed = 0;  // of those, the ones whose key is worked out
	unsigned long listed = 0; // of those, the ones listed
	while (end_marker != nullptr && row < end_marker) {
		const char *link = find_line_start(find_text(row, cell_end), train_link);
		if (link == nullptr)
			break;
		if (read - listed == rows_to_list) {
			const row_train &oldest = held_train(trains, listed++);
			add_train(list, oldest.key, oldest.address);
		}
		row_train &train = held_train(trains, read++);
		const char *position = extract_link(link, train.address, sizeof train.address,
						    train.text, sizeof train.text);
		train.length = remove_blanks(train.text);
		if (read - keyed > rows_to_key)
			work_out_key(list, held_train(trains, keyed++));
		if (read > rows_to_name && read - rows_to_name - 1 >= listed)
			prefetch_train_name(list, held_train(trains, read - rows_to_name - 1).key);
		row = find_line_start(position, row_start);
		if (row == nullptr)
			break;
	}
	for (; keyed < read; keyed++)
		work_out_key(list, held_train(trains, keyed));
	for (; listed < read; listed++)
		add_train(list, held_train(trains, listed).key, held_train(trains, listed).address);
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
	if (find_text(start, "aucun train ne circule") != nullptr || header_end == nullptr)
		return 0;
	// The end marker in its two forms, English first.
	const char *end_marker = find_line_start(header_end, "All stops shown up to this sign");
	if (end_marker == nullptr)
		end_marker = find_line_start(header_end, "Avant le signe ");
	const char *row = find_line_start(header_end, row_start);
	if (row == nullptr)
		return 0;
	return add_row_trains(list, row, end_marker);
}
