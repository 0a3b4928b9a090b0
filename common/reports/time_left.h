// The time that a run of downloads has left, estimated from those done so
// far, and its wording in a progress line.
#pragma once
#include <cstddef>
#include <cstdint>

// Milliseconds that `remaining` more downloads take when `done` downloads
// took `spent_ms` together: their mean duration times what remains. -1
// when nothing is done yet, so there is nothing to estimate from.
int64_t estimate_ms_left(int64_t spent_ms, int done, int remaining);

// The estimate `ms_left` as a progress line words it, into `text` of
// `size` bytes (cut to fit): whole seconds under a minute ("about 40 s
// left"), whole minutes under an hour ("about 11 min left"), hours and
// minutes beyond ("about 2 h 5 min left", "about 3 h left"). Each figure
// is rounded to the nearest unit, and is never less than 1 s.
void word_time_left(int64_t ms_left, char *text, size_t size);
