// The pieces of skedlgtfs that the whole runs reach only in part: the
// next-day rule over a long run, and the CSV of fields that need quoting.
#include "skedlgtfs/csv_text.h"
#include "skedlgtfs/feed_harvest.h"
#include "skedlgtfs/feed_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(FeedTime, AStepBackOfMoreThanTwelveHoursIsTheNextDay)
{
	struct step {
		int clock; // minutes on the clock
		int expected; // minutes from the service day's midnight
	};
	const step steps[] = {
		{23 * 60, 23 * 60}, {10 * 60 + 59, 34 * 60 + 59}, {22 * 60, 46 * 60}, {9 * 60, 57 * 60},
	};
	int previous = no_feed_time, offset = 0;
	for (const step &s : steps) {
		previous = time_after(previous, s.clock, offset);
		EXPECT_EQ(previous, s.expected) << s.clock;
	}
	EXPECT_EQ(feed_time_text(previous), "57:00:00");
	EXPECT_EQ(feed_time_text(0), "00:00:00");
	int no_offset = 0;
	EXPECT_EQ(time_after(23 * 60, 11 * 60, no_offset), 11 * 60) << "twelve hours back is the same day";
	EXPECT_EQ(no_offset, 0);
}

TEST(FeedTime, ARunGoesOnForAWeekAtMost)
{
	int previous = no_feed_time, offset = 0;
	for (int i = 0; i < 100; i++)
		previous = time_after(previous, i % 2 == 0 ? 23 * 60 : 0, offset);
	EXPECT_EQ(offset, 7 * 24 * 60);
	EXPECT_LT(previous, 8 * 24 * 60);
}

TEST(FeedCsv, FieldsAreQuotedWhereTheyNeedIt)
{
	const std::pair<const char *, const char *> cases[] = {
		{"plain", "plain"}, {"", ""}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
		{"line\nend", "\"line\nend\""}, {"cr\r", "\"cr\r\""}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
	};
	for (const auto &[field, quoted] : cases) {
		std::string out;
		append_csv_field(out, field);
		EXPECT_EQ(out, quoted);
	}
}

TEST(FeedCsv, LinesSplitIntoTheirFields)
{
	std::vector<std::string> fields;
	ASSERT_TRUE(split_csv_line("a,\"b,\"\"c\"\"\",,\"\"", fields));
	EXPECT_EQ(fields, (std::vector<std::string>{"a", "b,\"c\"", "", ""}));
	ASSERT_TRUE(split_csv_line("x,", fields));
	EXPECT_EQ(fields, (std::vector<std::string>{"x", ""}));
	EXPECT_FALSE(split_csv_line("\"open", fields));
	EXPECT_FALSE(split_csv_line("\"closed\"after,x", fields));
}

} // namespace
