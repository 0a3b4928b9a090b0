// Stand-ins that a unit test binary links in the place of the programs'
// pause (net/pause.cpp), monotonic clock (net/clock_*.cpp) and terminal
// tests (common/terminal_*.cpp), so that the steps which download run in
// a fast case: the pause returns at once, after the work the case gives
// it (what a folder may see during the real pause), the clock runs as the
// system's but a case may move it on, and the case says whether standard
// error is a terminal. Only the binaries that list download_seams.cpp get
// them.
#pragma once
#include <cstdint>
#include <functional>

// Run in every pause, in the place of the wait; empty by default.
extern std::function<void()> during_pause;

// What stderr_is_terminal answers; 0 by default.
extern int stderr_terminal_answer;

// Added to the system's monotonic clock; 0 by default. A case moves the
// clock on by raising it, never lowers it.
extern int64_t clock_shift_us;
