// Station boards, which fill the train list (train_list.h).
#pragma once
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_list.h"

#include <cstdio>

// Adds to `list` every train of the board page in `file` (read from its
// current position into `page`, which holds it afterwards) that it does
// not hold yet. 1 when the rows ended at the board's
// end marker (or there was none); 0 otherwise, and trains found before
// then stay listed.
int parse_board_page(page_buffer *page, train_list *list, FILE *file);

// What a board page gave, so that the caller can say why a page gave no
// train.
enum class board_reading {
	not_loaded,    // the page did not fit in memory (reported)
	no_train_runs, // the board says "aucun train ne circule"
	no_board,      // no "Ce plan montre", "<table " line or "</tr>" after them
	no_end_marker, // a board without the line after its last row: no row is read
	no_train_row,  // a board whose rows gave no train
	trains,        // at least one train was read (listed now or before)
};

// parse_board_page, telling in `reading` what the page gave.
int parse_board_page(page_buffer *page, train_list *list, FILE *file, board_reading *reading);
