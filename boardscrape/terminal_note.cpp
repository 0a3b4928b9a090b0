#include "boardscrape/terminal_note.h"

#include "boardscrape/terminal.h"

#include <cstdio>

void note_terminal_input()
{
	if (!stdin_is_terminal())
		return;
	fprintf(stderr,
	        "boardscrape: reading a station board page from standard input until end of file (%s);"
	        " the manual page boardscrape(1) says more\n",
	        end_of_input_keys);
}
