#include "boardscrape/terminal_note.h"

#include "common/terminal.h"
#include "common/version.h"

#include <cstdio>

void note_terminal_input()
{
	if (!stdin_is_terminal())
		return;
	fprintf(stderr,
	        "boardscrape %s: reading a station board page from standard input until end of file (%s);"
	        " the manual page boardscrape(1) says more\n",
	        scrapers_version, end_of_input_keys);
}

void note_no_file_matches(const char *pattern)
{
	if (!stderr_is_terminal())
		return;
	fprintf(stderr, "boardscrape: no file matches '%s'; the manual page boardscrape(1) says more\n", pattern);
}
