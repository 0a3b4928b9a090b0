// Station boards, which fill the train list (train_list.h).
#pragma once
#include "boardscrape/pages/train_list.h"

#include <cstdio>

// Adds to `list` every train of the board page in `file` (read from its
// current position) that it does not hold yet. 1 when the rows ended at the board's
// end marker (or there was none); 0 otherwise, and trains found before
// then stay listed.
int parse_board_page(train_list *list, FILE *file);
