#include "boardscrape/page_note.h"

#include "common/files/terminal.h"
#include "common/pages/page_kind.h"
#include "common/reports/report.h"

#include <cassert>

namespace {

// What a page of `kind` is and which mode reads it, or null for a kind
// that the mode at hand reads itself (the page is of the right kind and
// simply gave nothing) or that is not known.
const char *kind_and_mode(page_kind kind, page_source source)
{
	switch (kind) {
	case page_kind::french_station_page:
		return source == page_source::station_mode ? nullptr : "a station page, which -a reads";
	case page_kind::french_station_board:
		return source == page_source::board_mode ? nullptr
							  : "a station board, which boardscrape reads with no option";
	case page_kind::french_train_page:
		return source == page_source::train_mode ? nullptr : "a train page, which -t reads";
	case page_kind::italian_train_page:
		return "a train page of the Italian site, which trainscrape reads through a link to it";
	case page_kind::italian_saved_page:
		return "a page of the Italian site, which trainscrape reads";
	case page_kind::unknown:
		break;
	}
	return nullptr;
}

// The kind of the page the note is about, or unknown when none is held.
page_kind kind_of_loaded_page(const page_buffer &page)
{
	assert(page_invariants_hold(page));
	if (page.start == nullptr)
		return page_kind::unknown;
	return kind_of_page(std::string_view(page.start, static_cast<size_t>(page.end - page.start)));
}

// Why a page that gave `reading` gave nothing. A reading that the table
// leaves out gets no line: the page gave something, or its trouble has
// been reported already (a page too large for memory), or the page says
// itself that it has nothing ("aucun train ne circule").
template <typename reading_kind>
struct reading_why {
	reading_kind reading;
	const char *why;
};

constexpr reading_why<board_reading> board_whys[] = {
	{board_reading::no_board, "no station board on this page"},
	{board_reading::no_end_marker, "no end marker after the rows of this board, so no train is read"},
	{board_reading::no_train_row, "no train row on this board"},
};

constexpr reading_why<train_page_reading> train_page_whys[] = {
	{train_page_reading::no_stop_table, "no stop table on this page"},
	{train_page_reading::no_table_end, "no end of the stop table on this page, so no stop is read"},
	{train_page_reading::no_stop_row, "no stop row in the stop table on this page"},
};

template <typename reading_kind, size_t count>
const char *why_of(const reading_why<reading_kind> (&table)[count], reading_kind reading)
{
	for (const reading_why<reading_kind> &row : table)
		if (row.reading == reading)
			return row.why;
	return nullptr;
}

void note_page(const page_buffer &page, const char *name, const char *why, page_source source)
{
	const char *hint = nullptr;
	if (source != page_source::download && stderr_is_terminal())
		hint = kind_and_mode(kind_of_loaded_page(page), source);
	report_page_note(name, hint, why);
}

} // namespace

void note_board_reading(const page_buffer &page, const char *name, board_reading reading, page_source source)
{
	if (const char *why = why_of(board_whys, reading))
		note_page(page, name, why, source);
}

void note_train_page_reading(const page_buffer &page, const char *name, train_page_reading reading,
			     page_source source)
{
	if (const char *why = why_of(train_page_whys, reading))
		note_page(page, name, why, source);
}

void note_no_board_address(const page_buffer &page, const char *name)
{
	note_page(page, name, "no board address on this page", page_source::station_mode);
}
