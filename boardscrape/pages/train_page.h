// Saved train pages of the French-language site to train records.
#pragma once
#include <cstdio>

// Loads the train page from `file` and prints its train record on
// standard output, naming the train `train_name`.
void parse_train_page(FILE *file, const char *train_name);
