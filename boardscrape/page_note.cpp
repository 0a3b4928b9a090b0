#include "boardscrape/page_note.h"

#include "boardscrape/pages/page_buffer.h"
#include "common/page_kind.h"
#include "common/report.h"
#include "common/terminal.h"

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

// The kind of the page that was loaded last, the one the note is about.
page_kind kind_of_loaded_page()
{
	const char *start = page_start();
	if (start == nullptr)
		return page_kind::unknown;
	return kind_of_page(std::string_view(start, static_cast<size_t>(page_end_mark() - start)));
}

void note_page(const char *name, const char *why, page_source source)
{
	const char *hint = nullptr;
	if (source != page_source::download && stderr_is_terminal())
		hint = kind_and_mode(kind_of_loaded_page(), source);
	report_page_note(name, hint, why);
}

} // namespace

void note_board_reading(const char *name, board_reading reading, page_source source)
{
	switch (reading) {
	case board_reading::no_board:
		note_page(name, "no station board on this page", source);
		return;
	case board_reading::no_end_marker:
		note_page(name, "no end marker after the rows of this board, so no train is read", source);
		return;
	case board_reading::no_train_row:
		note_page(name, "no train row on this board", source);
		return;
	case board_reading::not_loaded:
	case board_reading::no_train_runs:
	case board_reading::trains:
		return;
	}
}

void note_train_page_reading(const char *name, train_page_reading reading, page_source source)
{
	switch (reading) {
	case train_page_reading::no_stop_table:
		note_page(name, "no stop table on this page", source);
		return;
	case train_page_reading::no_table_end:
		note_page(name, "no end of the stop table on this page, so no stop is read", source);
		return;
	case train_page_reading::no_stop_row:
		note_page(name, "no stop row in the stop table on this page", source);
		return;
	case train_page_reading::not_loaded:
	case train_page_reading::record:
		return;
	}
}

void note_no_board_address(const char *name)
{
	note_page(name, "no board address on this page", page_source::station_mode);
}
