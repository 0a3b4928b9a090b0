// Saved train pages of the French-language site to train records.
#pragma once
#include <cstdio>

// Loads the train page from `file` (read from its current position) and
// prints its train record on standard output, naming the train
// `train_name`. A page without a table of stops gives the terminator
// alone; a page that does not fit in memory gives nothing at all.
void parse_train_page(FILE *file, const char *train_name);
