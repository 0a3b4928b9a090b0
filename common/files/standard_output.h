// Standard output that cannot be written fails the run: the records are
// the whole point of it. (A closed pipe ends the program by its signal
// before any of this is reached.)
#pragma once

// Flushes standard output; false when a write to it has failed, now or before.
// The first failure's error number is kept for the check at exit.
bool flush_standard_output();

// The check before exit: flushes standard output and returns true when all
// of it was written; otherwise prints "<program>: cannot write standard
// output: <reason>" on standard error and returns false.
bool standard_output_written(const char *program);
