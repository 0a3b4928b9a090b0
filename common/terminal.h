// Whether standard input is a terminal that someone types on, and the keys
// that end such input.
//
// One implementation per platform: terminal_posix.cpp, terminal_windows.cpp.
#pragma once

// 1 when standard input is an interactive terminal (a console on Windows),
// 0 for a file, a pipe or a device.
int stdin_is_terminal();

// The keys that end input typed on the terminal, as a user presses them.
extern const char end_of_input_keys[];
