// The console checks: a file, a pipe and the NUL device are no console,
// though _isatty takes NUL, a character device, for a terminal.
#include "common/files/terminal.h"

#include "temp_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

// The checks with `fd` in place of standard error.
int stderr_check_with(int fd, int *shares)
{
	fflush(stderr);
	int saved = _dup(2);
	_dup2(fd, 2);
	int terminal = stderr_is_terminal();
	*shares = stdout_shares_stderr_terminal();
	fflush(stderr);
	_dup2(saved, 2);
	_close(saved);
	return terminal;
}

} // namespace

TEST(Terminal, NoFilePipeOrNulDeviceIsAConsole)
{
	FILE *file = open_temp_file();
	ASSERT_NE(file, nullptr);
	int nul = _open("NUL", _O_WRONLY);
	ASSERT_GE(nul, 0);
	ASSERT_TRUE(_isatty(nul)) << "NUL is a character device";
	int pipe_ends[2];
	ASSERT_EQ(_pipe(pipe_ends, 256, _O_BINARY), 0);

	struct stream_case {
		const char *what;
		int fd;
	} cases[] = {{"a file", _fileno(file)}, {"a pipe", pipe_ends[1]}, {"the NUL device", nul}};
	for (const stream_case &c : cases) {
		int shares = -1;
		EXPECT_EQ(stderr_check_with(c.fd, &shares), 0) << c.what;
		EXPECT_EQ(shares, 0) << c.what;
	}
	_close(pipe_ends[0]);
	_close(pipe_ends[1]);
	_close(nul);
	fclose(file);
}
