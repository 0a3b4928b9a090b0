// Reading the files of a run: the schedule text, line by line, and the
// stations file whole.
#pragma once
#include "skedlgtfs/feed_harvest.h"

#include <string>

// Reads the schedule text of the file `name` ("-": standard input) into
// `h`. False, after the standard error report, when it cannot be read.
bool read_schedule_file(feed_harvest &h, const char *name);

// Reads the file `name` whole into `text`. False, after the standard
// error report, when it cannot be read or is larger than 64 MiB ("NAME:
// larger than 64 MiB, not read").
bool read_stations_file(const char *name, std::string &text);
