// Terminal test with isatty.
#include "boardscrape/terminal.h"

#include <unistd.h>

int stdin_is_terminal()
{
	return isatty(STDIN_FILENO) ? 1 : 0;
}

const char end_of_input_keys[] = "Ctrl-D";
