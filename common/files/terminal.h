// Whether the standard streams are terminals that a person reads and types
// on, and the keys that end input typed there. What the programs show only
// to a person at a terminal (notes on mistakes, counts in the progress
// lines, failures otherwise hidden in redirected output) asks here, so
// that every scripted run gets the same bytes as ever.
//
// One implementation per platform: terminal_posix.cpp, terminal_windows.cpp.
#pragma once

// True when standard input is an interactive terminal (a console on Windows),
// false for a file, a pipe or a device.
bool stdin_is_terminal();

// True when standard error is an interactive terminal (a console on Windows),
// false for a file, a pipe or a device.
bool stderr_is_terminal();

// True when standard output goes to the same terminal as standard error, so
// that a line written on it is already in front of the person there; false
// when it is redirected (or is another terminal).
bool stdout_shares_stderr_terminal();

// The keys that end input typed on the terminal, as a user presses them.
extern const char end_of_input_keys[];
