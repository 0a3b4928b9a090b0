#include "common/reports/time_left.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string worded(int64_t ms)
{
	char text[48];
	word_time_left(ms, text, sizeof text);
	return text;
}

} // namespace

// Mean duration of the downloads so far times what remains; nothing to
// say before the first one is over.
TEST(TimeLeft, EstimatesFromTheMeanOfTheDownloadsSoFar)
{
	struct estimate_case {
		int64_t spent_ms;
		int done;
		int remaining;
		int64_t expected;
	} cases[] = {
		{0, 0, 230, -1},        // no download yet
		{9000, 0, 5, -1},       // time passed, but none was a download
		{3500, 1, 219, 766500}, // 3.5 s each
		{10000, 3, 2, 6666},    // the mean is not rounded first
		{1, 3, 2, 0},           // shorter than a millisecond each
		{7000, 2, 0, 0},        // nothing left
	};
	for (const estimate_case &c : cases)
		EXPECT_EQ(estimate_ms_left(c.spent_ms, c.done, c.remaining), c.expected)
			<< c.spent_ms << " ms for " << c.done << ", " << c.remaining << " left";

	// A product past 64 bits is taken as the mean first: no overflow, and
	// the figure keeps its size.
	EXPECT_EQ(estimate_ms_left(INT64_MAX / 2, 3, 4), INT64_MAX / 2 / 3 * 4);
}

// Seconds under a minute, minutes under an hour, then hours and minutes;
// each rounded to the nearest, never below 1 s, never "0 min".
TEST(TimeLeft, WordsShortAndLongTimes)
{
	struct wording_case {
		int64_t ms;
		const char *text;
	} cases[] = {
		{0, "about 1 s left"},
		{-5, "about 1 s left"},
		{400, "about 1 s left"},
		{1499, "about 1 s left"},
		{1500, "about 2 s left"},
		{40000, "about 40 s left"},
		{59499, "about 59 s left"},
		{59500, "about 1 min left"}, // 60 s is a minute
		{89499, "about 1 min left"},
		{90000, "about 2 min left"},
		{660000, "about 11 min left"},
		{3569499, "about 59 min left"},
		{3570000, "about 1 h left"}, // 59.5 min is an hour
		{3600000, "about 1 h left"},
		{7500000, "about 2 h 5 min left"},
		{10800000, "about 3 h left"},
		{90061000, "about 25 h 1 min left"},
	};
	for (const wording_case &c : cases)
		EXPECT_EQ(worded(c.ms), c.text) << c.ms << " ms";
}

TEST(TimeLeft, WordingIsCutToItsBuffer)
{
	char text[8];
	word_time_left(7500000, text, sizeof text);
	EXPECT_STREQ(text, "about 2");
	char huge[48];
	word_time_left(INT64_MAX, huge, sizeof huge);
	EXPECT_EQ(std::string(huge).substr(0, 6), "about ");
}
