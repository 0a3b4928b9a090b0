#include "net/download_progress.h"

#include "common/files/terminal.h"
#include "common/reports/time_left.h"
#include "net/clock.h"
#include "net/pause.h"

#include <cstdio>

void start_download_progress(download_progress *progress, int total)
{
	*progress = download_progress{};
	progress->total = total;
	progress->shown = stderr_is_terminal() != 0;
	progress->last_line_ms = monotonic_ms();
	progress->pauses_at_last_line = pauses_made();
}

namespace {

// Adds the time since the last line when a download came in between.
void time_last_item(download_progress *progress)
{
	int64_t now = monotonic_ms();
	int pauses = pauses_made();
	if (pauses > progress->pauses_at_last_line) {
		progress->download_ms += now - progress->last_line_ms;
		progress->downloads += pauses - progress->pauses_at_last_line;
	}
	// Moved on even when nothing was timed, so that the time of an item passed over is not added
	// to the next download.
	progress->last_line_ms = now;
	progress->pauses_at_last_line = pauses;
}

} // namespace

const char *progress_note(download_progress *progress, int number)
{
	progress->note[0] = '\0';
	if (!progress->shown)
		return progress->note;
	time_last_item(progress);
	// The current item still counts as remaining: for number 8 of 48, 48 - 8 + 1 = 41 downloads
	// are left.
	int64_t ms_left = estimate_ms_left(progress->download_ms, progress->downloads, progress->total - number + 1);
	if (ms_left < 0) {
		snprintf(progress->note, sizeof progress->note, " (%d of %d)", number, progress->total);
		return progress->note;
	}
	char left[48];
	word_time_left(ms_left, left, sizeof left);
	snprintf(progress->note, sizeof progress->note, " (%d of %d, %s)", number, progress->total, left);
	return progress->note;
}
