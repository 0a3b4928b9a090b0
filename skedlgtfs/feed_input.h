// Reading the files of a run: the schedule text, line by line, and the
// stations file whole.
#pragma once
#include "skedlgtfs/feed_harvest.h"

#include <string>

// The name as messages show it: each control byte as "?".
std::string shown_file_name(const char *name);

// Reads the schedule text of the file `name` ("-": standard input) into
// `h`. 0, after the standard error report, when it cannot be read.
int read_schedule_file(feed_harvest &h, const char *name);

// Reads the file `name` whole into `text`. 0, after the standard error
// report, when it cannot be read or is larger than 64 MiB ("NAME: larger
// than 64 MiB, not read").
int read_whole_file(const char *name, std::string &text);
