// The modes of boardscrape, what selects each, its steps, and the run that
// works through the command line's patterns with them.
#pragma once
#include "boardscrape/link_list.h"
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_list.h"
#include "boardscrape/pages/train_page.h"

#include <cstdio>

// The work that the modes hand to the other parts of boardscrape (the
// page parsers, the socket library's start, the hourly board download and
// the retrieval of the train list) and the lists of the run that it
// fills. The program passes the real ones (main.cpp); tests pass their
// own.
struct mode_steps {
	int (*parse_board_page)(page_buffer *page, train_list *list, FILE *file, board_reading *reading);
	train_page_reading (*parse_train_page)(page_buffer *page, FILE *file, const char *train_name);
	int (*net_startup)();
	int (*download_hourly_boards)(page_buffer *page, train_list *list, const char *station_file_name, FILE *file);
	void (*retrieve_trains)(page_buffer *page, train_list *list);
	page_buffer *page;  // the one page of the run, which each load replaces
	train_list *trains; // filled by the boards, read by the retrieval
	link_list *links;   // filled by the link files of script mode
};

// One row of the mode table. Each handler is given the steps of the run.
// A step that returns 0 ends the run with exit status 1.
struct mode_row {
	const char *option; // first argument that selects the mode; null for board mode
	int (*start_up)(const mode_steps &steps); // run before the header line, or null
	void (*handle_file)(const mode_steps &steps, FILE *file, const char *name); // each file of the file sets
	int (*close_down)(const mode_steps &steps); // run after the last pattern, or null
};

// The mode that the first argument selects: "-a", "-t" or "-l" compared
// exactly, and board mode for anything else.
const mode_row &select_mode(const char *first_argument);

// The whole run for the command line `argc`/`argv`, with `steps` doing the
// modes' work; returns the exit status.
int run_boardscrape(const mode_steps &steps, int argc, char **argv);
