// The one line on standard error that names a page that gave nothing:
// "NAME: WHY", such as "IC5.tr: no stop table on this page". A page that
// gave nothing because of a failure already reported (a page too large
// for memory, a board that says no train runs) gets no line. When
// standard error is a terminal, a page named on the command line that is
// of another kind also says which mode reads it, before the why: "NAME:
// a station page, which -a reads; no station board on this page".
#pragma once
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/train_page.h"

// Each note is given the page that was loaded from the file it names, to
// tell the page's kind from.

// Where a page came from, which decides whether the terminal's line may
// name the mode for it.
enum class page_source {
	board_mode,   // named on the command line without an option
	station_mode, // named on the command line with -a
	train_mode,   // named on the command line with -t
	download,     // downloaded by the run: no mode is named
};

// The line for a board page that gave no train, if it needs one.
void note_board_reading(const page_buffer &page, const char *name, board_reading reading, page_source source);

// The line for a train page that gave no line of a record, if it needs one.
void note_train_page_reading(const page_buffer &page, const char *name, train_page_reading reading, page_source source);

// The line for a station page (given with -a) without a board address.
void note_no_board_address(const page_buffer &page, const char *name);
