// Terminal test with _isatty. _isatty is true for every character device,
// the NUL device included, so the handle must also be a console, whose
// mode GetConsoleMode can read.
#include "boardscrape/terminal.h"

#include <windows.h>

#include <cstdio>
#include <io.h>

int stdin_is_terminal()
{
	int fd = _fileno(stdin);
	if (fd < 0 || !_isatty(fd))
		return 0;
	DWORD mode = 0;
	HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
	return GetConsoleMode(handle, &mode) ? 1 : 0;
}

const char end_of_input_keys[] = "Ctrl-Z then Enter";
