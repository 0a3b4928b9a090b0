// Station boards, and the train list that they fill.
#pragma once
#include <cstdio>

// One train named by a station board. The list runs newest first; no two
// entries have the same name.
struct train_entry {
	train_entry *next;
	char *name;    // link text with every blank removed
	char *address; // href value of the train's page, blanks as "%20"
};

// The trains gathered in this run, newest first.
extern train_entry *train_list;

// The entry named exactly `name`, or null.
train_entry *find_train(const char *name);

// Adds every train of the board page in `file` that is not yet listed.
// 1 when the rows ended at the board's end marker (or there was none).
int parse_board_page(FILE *file);
