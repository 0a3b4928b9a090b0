// Saved train pages of the French-language site to train records.
#pragma once
#include "boardscrape/pages/page_buffer.h"

#include <cstdio>

// What a train page gave, so that the caller can say why a page gave no
// line of a record.
enum class train_page_reading {
	not_loaded,    // the page did not fit in memory (reported) and gave nothing
	no_stop_table, // no table of stops: the terminator alone
	no_table_end,  // a table of stops without its end, whose rows are not read
	no_stop_row,   // a table of stops whose first row gave no line
	record,        // at least one line before the terminator
};

// Loads the train page from `file` (read from its current position) into
// `page`, which holds it afterwards, and
// prints its train record on standard output, naming the train
// `train_name`. A page without a table of stops gives the terminator
// alone; a page that does not fit in memory gives nothing at all.
train_page_reading parse_train_page(page_buffer *page, FILE *file, const char *train_name);
