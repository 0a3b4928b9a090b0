// The count and the time left of the progress lines, on a clock that the
// case moves on by a minute for each download (download_seams.h).
#include "net/download_progress.h"
#include "net/pause.h"

#include "download_seams.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One download of a minute, as the progress sees it: its pause, and the
// clock a minute on.
void download_a_minute()
{
	pause_between_requests();
	clock_shift_us += int64_t{60} * 1000 * 1000;
}

} // namespace

// The time left counts the item at hand with those after it; nothing is
// said of it before the first download is over, nor without a terminal.
TEST(DownloadProgress, CountsTheItemAtHandInTheTimeLeft)
{
	stderr_terminal_answer = 1;
	download_progress progress;
	start_download_progress(&progress, 3);
	EXPECT_STREQ(progress_note(&progress, 1), " (1 of 3)");
	download_a_minute();
	EXPECT_STREQ(progress_note(&progress, 2), " (2 of 3, about 2 min left)");
	download_a_minute();
	EXPECT_STREQ(progress_note(&progress, 3), " (3 of 3, about 1 min left)");

	stderr_terminal_answer = 0;
	start_download_progress(&progress, 3);
	download_a_minute();
	EXPECT_STREQ(progress_note(&progress, 2), "");
}
