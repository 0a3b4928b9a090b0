// The count and the time left that a progress line carries on a terminal:
// "# Reading IC5.tr (12 of 230, about 11 min left)".
//
// The caller prints one line for each item of a run of downloads (a train,
// an hourly board) and puts progress_note at its end. The time between two
// lines with a download between them (the download, its pause and what
// the caller did with the page) is one download's duration; lines with no
// download between them (an item passed over, a page taken from a cache)
// are counted but not timed. Without a terminal on standard error the note
// is empty, so the lines keep the bytes that scripts read.
#pragma once
#include <cstdint>

struct download_progress {
	int total;               // items in the run
	bool shown;              // standard error is a terminal
	int64_t last_line_ms;    // when the last line was made
	int pauses_at_last_line; // pauses_made() then
	int64_t download_ms;     // the durations of the downloads timed
	int downloads;           // how many were timed
	char note[96];
};

// Starts a run of `total` items.
void start_download_progress(download_progress *progress, int total);

// The note for the line of item `number` (from 1): " (8 of 48)" before
// the first download is over, " (8 of 48, about 2 min left)" after it,
// the time being that of the items from this one to the last, all taken
// as downloads. Empty when standard error is not a terminal. Valid until
// the next call.
const char *progress_note(download_progress *progress, int number);
