// The texts that boardscrape alone prints: how it is called, the notes on
// a pattern that matches no file, and the page buffer's line when memory
// for a page runs out. The shared mechanics are in common/reports/report.h.
#pragma once
#include <cinttypes>

// The lines that show how boardscrape is called, after a pattern that
// begins with "-" and matches no file, and for a run without arguments on
// a terminal.
constexpr char boardscrape_usage[] = "usage: boardscrape [-a | -t | -l] PATTERN..., or boardscrape < BOARD (the manual page boardscrape(1) says more)";

// The line that a page too big for memory prints on standard output,
// between the records, as a printf format for report_on_standard_output.
constexpr char no_memory_for_page_text[] = "Not enough memory for page of %" PRId64 " bytes\n";

// "boardscrape: no file matches 'PATTERN'; the manual page boardscrape(1)
// says more" and a line end on standard error.
void report_no_file_matches(const char *pattern);

// "NAME: a folder; name its pages, as in 'NAME/*.htm'" and a line end on
// standard error, for a pattern that names a folder rather than files.
// `pattern_tail` is what the example adds to the name: "/*.htm", or
// "*.htm" after a name that ends with a separator.
void report_folder_pattern(const char *name, const char *pattern_tail);
