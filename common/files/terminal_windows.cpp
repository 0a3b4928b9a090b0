// Terminal tests with _isatty. _isatty is true for every character device,
// the NUL device included, so the handle must also be a console, whose
// mode GetConsoleMode can read. A process has at most one console, so two
// streams that are both consoles show on the same one.
#include "common/files/terminal.h"

#include <windows.h>

#include <cstdio>
#include <io.h>

namespace {

bool is_console(FILE *stream)
{
	int fd = _fileno(stream);
	if (fd < 0 || !_isatty(fd))
		return false;
	DWORD mode = 0;
	HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
	return GetConsoleMode(handle, &mode) ? 1 : 0;
}

} // namespace

bool stdin_is_terminal()
{
	return is_console(stdin);
}

bool stderr_is_terminal()
{
	return is_console(stderr);
}

bool stdout_shares_stderr_terminal()
{
	return is_console(stdout) && is_console(stderr) ? 1 : 0;
}

const char end_of_input_keys[] = "Ctrl-Z then Enter";
