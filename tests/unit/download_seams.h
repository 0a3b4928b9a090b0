// Stand-ins that a unit test binary links in the place of the programs'
// pause (net/pause.cpp) and terminal tests (common/terminal_*.cpp), so
// that the steps which download run in a fast case: the pause returns at
// once, after the work the case gives it (what a folder may see during
// the real pause), and the case says whether standard error is a
// terminal. Only the binaries that list download_seams.cpp get them.
#pragma once
#include <functional>

// Run in every pause, in the place of the wait; empty by default.
extern std::function<void()> during_pause;

// What stderr_is_terminal answers; 0 by default.
extern int stderr_terminal_answer;
