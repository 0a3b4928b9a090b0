/*
 * Gives a test binary its clock, pause and terminal answers from plain globals, read anew at each
 * call, so a value that one case sets stays for the next until it is put back.
 */
#include "download_seams.h"

#include "common/files/terminal.h"
#include "net/clock.h"
#include "net/pause.h"

#include <chrono>
#include <thread>

std::function<void()> during_pause;
int stderr_terminal_answer = 0;
int64_t clock_shift_us = 0;

int64_t monotonic_us()
{
	auto now = std::chrono::steady_clock::now().time_since_epoch();
	return std::chrono::duration_cast<std::chrono::microseconds>(now).count() + clock_shift_us;
}

void sleep_us(int64_t us)
{
	if (us > 0)
		std::this_thread::sleep_for(std::chrono::microseconds(us));
}

namespace {
// Never reset, so a case compares the count before and after.
int pause_count = 0;
} // namespace

void pause_between_requests()
{
	pause_count++;
	if (during_pause)
		during_pause();
}

int pauses_made()
{
	return pause_count;
}

bool stdin_is_terminal()
{
	return false;
}

bool stderr_is_terminal()
{
	return stderr_terminal_answer;
}

bool stdout_shares_stderr_terminal()
{
	return false;
}

const char end_of_input_keys[] = "Ctrl-D";
