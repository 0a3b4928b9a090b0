// Station boards, which fill the train list (train_list.h).
#pragma once
#include <cstdio>

// Adds every train of the board page in `file` (read from its current
// position) that is not yet listed. 1 when the rows ended at the board's
// end marker (or there was none); 0 otherwise, and trains found before
// then stay listed.
int parse_board_page(FILE *file);
