// skedlgtfs: schedule text in, a GTFS feed out.
#pragma once
#include "skedlgtfs/feed_tables.h"

#include <vector>

// Writes the tables as the zip `output`: into a new temporary file beside
// it, moved over `output` only when every byte is written. False, after a
// message naming `output`, when that fails; no part of a feed is left.
bool write_feed_file(const char *output, const std::vector<feed_table> &tables);

// The whole program: returns the exit status (2 for a wrong command
// line, 1 when no feed was written, 0 when it was).
int run_skedlgtfs(int argc, char **argv);
