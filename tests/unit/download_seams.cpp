#include "download_seams.h"

#include "common/terminal.h"
#include "net/pause.h"

std::function<void()> during_pause;
int stderr_terminal_answer = 0;

namespace {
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

int stdin_is_terminal()
{
	return 0;
}

int stderr_is_terminal()
{
	return stderr_terminal_answer;
}

int stdout_shares_stderr_terminal()
{
	return 0;
}

const char end_of_input_keys[] = "Ctrl-D";
