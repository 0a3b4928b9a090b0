// The terminal checks and the failure lines shown on a terminal, with a
// pseudo-terminal put in place of the standard streams.
#include "boardscrape/messages.h"
#include "common/files/terminal.h"
#include "common/reports/report.h"

#include "temp_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Owns both ends of a terminal pair: programs write to `terminal`, and the test reads the result
// from `controller`. A constructor cannot return a failure, so both stay -1 if the pair cannot be
// opened, and each test checks `terminal` before use.
struct pseudo_terminal {
	int controller = -1;
	int terminal = -1;

	pseudo_terminal()
	{
		if (openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0)
			return;
		// Bytes as written, without the line feed turned into CR LF.
		termios attributes{};
		tcgetattr(terminal, &attributes);
		// With this flag left on, a written "\r\n" could arrive as "\r\r\n", and the tests could
		// not tell which line end the program chose.
		attributes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
		tcsetattr(terminal, TCSANOW, &attributes);
	}
	~pseudo_terminal()
	{
		if (controller >= 0)
			close(controller);
		if (terminal >= 0)
			close(terminal);
	}
	// A copy would close the same two descriptors a second time.
	pseudo_terminal(const pseudo_terminal &) = delete;
	pseudo_terminal &operator=(const pseudo_terminal &) = delete;

	// What has been written on the terminal so far.
	std::string shown() const
	{
		std::string text;
		pollfd ready{controller, POLLIN, 0};
		char block[512];
		// Reading takes the bytes away, so a later call gives only what was written since. The end
		// is taken to be 100 ms without new bytes.
		while (poll(&ready, 1, 100) > 0) {
			ssize_t n = read(controller, block, sizeof block);
			// poll also reports a hang-up or an error as ready; without this exit the loop would
			// spin on it.
			if (n <= 0)
				break;
			text.append(block, static_cast<size_t>(n));
		}
		return text;
	}
};

// Puts `fd` in place of standard stream `stream_fd` for its lifetime.
struct stream_in_place {
	int stream_fd;
	int saved;

	// The duplicate is taken before the body runs, while the descriptor still leads to the
	// original stream.
	stream_in_place(int target, int fd) : stream_fd(target), saved(dup(target))
	{
		// Text still buffered belongs to the old target; unflushed, it would come out on the new
		// one.
		fflush(stdout);
		fflush(stderr);
		dup2(fd, stream_fd);
	}
	~stream_in_place()
	{
		// Flushing must come before the descriptor is put back, or text buffered during the
		// lifetime would miss `fd` and reach the original stream.
		fflush(stdout);
		fflush(stderr);
		dup2(saved, stream_fd);
		close(saved);
	}
	stream_in_place(const stream_in_place &) = delete;
	stream_in_place &operator=(const stream_in_place &) = delete;
};

struct checks {
	int stderr_terminal;
	int stdout_shares;
};

// The result is built before the two destructors put the streams back, so both checks see the
// replacements, while the caller's failure messages go to the real output.
checks check_streams(int stdout_fd, int stderr_fd)
{
	stream_in_place out(STDOUT_FILENO, stdout_fd);
	stream_in_place err(STDERR_FILENO, stderr_fd);
	return {stderr_is_terminal(), stdout_shares_stderr_terminal()};
}

} // namespace

TEST(Terminal, TellsATerminalFromAFileAPipeAndTheNullDevice)
{
	pseudo_terminal first;
	pseudo_terminal second;
	ASSERT_GE(first.terminal, 0);
	ASSERT_GE(second.terminal, 0);
	FILE *file = open_temp_file();
	ASSERT_NE(file, nullptr);
	int null_device = open("/dev/null", O_WRONLY);
	int pipe_ends[2];
	ASSERT_EQ(pipe(pipe_ends), 0);

	// Sharing needs standard error on a terminal and standard output on that same one. The second
	// pair is there to show that two different terminals do not count as shared.
	struct stream_case {
		const char *what;
		int stdout_fd;
		int stderr_fd;
		checks expected;
	} cases[] = {
		{"both on one terminal", first.terminal, first.terminal, {1, 1}},
		{"output into a file", fileno(file), first.terminal, {1, 0}},
		{"output into a pipe", pipe_ends[1], first.terminal, {1, 0}},
		{"output on another terminal", second.terminal, first.terminal, {1, 0}},
		{"errors into a file", first.terminal, fileno(file), {0, 0}},
		{"errors into a pipe", first.terminal, pipe_ends[1], {0, 0}},
		{"errors into the null device", first.terminal, null_device, {0, 0}},
	};
	for (const stream_case &c : cases) {
		checks got = check_streams(c.stdout_fd, c.stderr_fd);
		EXPECT_EQ(got.stderr_terminal, c.expected.stderr_terminal) << c.what;
		EXPECT_EQ(got.stdout_shares, c.expected.stdout_shares) << c.what;
	}
	close(pipe_ends[0]);
	close(pipe_ends[1]);
	close(null_device);
	fclose(file);
}

// The failure lines of standard output reach a terminal on standard error
// once: beside output redirected, not again when the output is shown there.
TEST(Terminal, FailureLinesOfRedirectedOutputAreShownOnTheTerminal)
{
	pseudo_terminal screen;
	ASSERT_GE(screen.terminal, 0);

	FILE *file = open_temp_file();
	ASSERT_NE(file, nullptr);
	{
		// The inner block ends before the comparisons, so that both streams are flushed into their
		// targets and restored by then.
		stream_in_place out(STDOUT_FILENO, fileno(file));
		stream_in_place err(STDERR_FILENO, screen.terminal);
		report_on_standard_output(cannot_connect_text, "127.0.0.1", 81);
		report_on_standard_output(cannot_parse_proxy_text, "");
		report_on_standard_output(cannot_parse_url_text, "ftp://x/%41");
		// This count does not fit in 32 bits: cut to that width it would show as 705032704.
		report_on_standard_output(no_memory_for_page_text, int64_t{5000000000});
	}
	EXPECT_EQ(temp_file_text(file), "Cannot connect to 127.0.0.1:81\r\n"
	                                "Cannot parse proxy ''\r\n"
	                                "Cannor parse URL 'ftp://x/%41'\r\n"
	                                "Not enough memory for page of 5000000000 bytes\n");
	// The copy on the terminal ends each line in a bare line feed, whereas the first three lines
	// in the file end in CR LF.
	EXPECT_EQ(screen.shown(), "Cannot connect to 127.0.0.1:81\n"
	                          "Cannot parse proxy ''\n"
	                          "Cannor parse URL 'ftp://x/%41'\n"
	                          "Not enough memory for page of 5000000000 bytes\n");
	fclose(file);

	{
		stream_in_place out(STDOUT_FILENO, screen.terminal);
		stream_in_place err(STDERR_FILENO, screen.terminal);
		report_on_standard_output(cannot_parse_proxy_text, "x");
	}
	// The earlier lines were already read, so just the new one is left. Its CR LF marks it as the
	// line from standard output; a second copy for standard error would follow with a line feed
	// alone.
	EXPECT_EQ(screen.shown(), "Cannot parse proxy 'x'\r\n");
}

// Standard error into a file: standard output gets the line, and standard
// error nothing at all.
TEST(Terminal, WithoutATerminalOnlyStandardOutputGetsTheLine)
{
	pseudo_terminal screen;
	ASSERT_GE(screen.terminal, 0);
	FILE *errors = open_temp_file();
	ASSERT_NE(errors, nullptr);
	{
		// The reverse of the redirected case: here the terminal is on standard output, so the line
		// shown below comes from there, and the file would catch any copy sent to standard error.
		stream_in_place out(STDOUT_FILENO, screen.terminal);
		stream_in_place err(STDERR_FILENO, fileno(errors));
		report_on_standard_output(cannot_connect_text, "h", 80);
	}
	EXPECT_EQ(screen.shown(), "Cannot connect to h:80\r\n");
	EXPECT_EQ(temp_file_text(errors), "");
	fclose(errors);
}
