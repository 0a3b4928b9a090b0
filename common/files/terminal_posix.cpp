// Terminal tests with isatty; two descriptors show on one terminal when
// they name the same device.
#include "common/files/terminal.h"

#include <sys/stat.h>
#include <unistd.h>

bool stdin_is_terminal()
{
	return isatty(STDIN_FILENO) ? 1 : 0;
}

bool stderr_is_terminal()
{
	return isatty(STDERR_FILENO) ? 1 : 0;
}

bool stdout_shares_stderr_terminal()
{
	if (!isatty(STDOUT_FILENO) || !isatty(STDERR_FILENO))
		return false;
	struct stat out {};
	struct stat err {};
	if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0)
		return false;
	return out.st_rdev == err.st_rdev ? 1 : 0;
}

const char end_of_input_keys[] = "Ctrl-D";
