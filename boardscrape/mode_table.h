// The modes of boardscrape, what selects each, its steps, and the run that
// works through the command line's patterns with them.
#pragma once
#include <cstdio>

// One row of the mode table. A step that returns 0 ends the run with exit
// status 1.
struct mode_row {
	const char *option;   // first argument that selects the mode; null for board mode
	int (*start_up)();    // run before the header line, or null
	void (*handle_file)(FILE *file, const char *name); // each file of the file sets
	int (*close_down)();  // run after the last pattern, or null
};

// The mode that the first argument selects: "-a", "-t" or "-l" compared
// exactly, and board mode for anything else.
const mode_row &select_mode(const char *first_argument);

// The whole run for the command line `argc`/`argv`; returns the exit status.
int run_boardscrape(int argc, char **argv);
