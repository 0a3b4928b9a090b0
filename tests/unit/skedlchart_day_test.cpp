#include "skedlchart/label_place.h"
#include "skedlchart/service_day.h"
#include "skedlchart/train_kinds.h"

#include "skedlchart_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct quiet_case {
	const char *what;
	std::string text;
	int start; // minutes
};

const quiet_case quiet_cases[] = {
	{"no trains: 03:00", "", 3 * 60},
	{"every hour but one busy",
	 record("day", "A", "05:00", {"23:59 - B"}) + record("night", "A", "00:00", {"03:10 - B"}), 4 * 60},
	{"a tie goes to the earliest from 03:00 on, not to midnight",
	 record("1", "A", "06:00", {"22:00 - B"}), 3 * 60},
	{"the quiet hour before 03:00 when it is the only one",
	 record("1", "A", "03:00", {"23:59 - B"}) + record("2", "A", "00:00", {"01:30 - B"}), 2 * 60},
};

TEST(SkedlchartServiceDay, StartsAtTheQuietestHour)
{
	for (const quiet_case &c : quiet_cases)
		EXPECT_EQ(quietest_hour(harvest_of(c.text)), c.start) << c.what;
}

TEST(SkedlchartServiceDay, TrainsBeforeTheStartComeAfterTheEvening)
{
	train_harvest h = harvest_of(record("evening", "A", "23:10", {"23:40 - B"}) + record("night", "A", "00:10", {"00:40 - B"}));
	service_day day;
	day.start = 3 * 60;
	EXPECT_EQ(service_shift(h, h.trains[0], day), 0);
	EXPECT_EQ(service_shift(h, h.trains[1], day), 24 * 60);
	day.start = 0;
	EXPECT_EQ(service_shift(h, h.trains[1], day), 0);
}

TEST(SkedlchartServiceDay, ReadsTheWindowOfTheDay)
{
	struct window_case {
		const char *text;
		bool ok;
		int from, to;
	} cases[] = {
		{"06:00-09:30", true, 6 * 60, 9 * 60 + 30},
		{"22:00-02:00", true, 22 * 60, 26 * 60}, // over midnight
		{"01:00-02:00", true, 25 * 60, 26 * 60}, // after midnight: after the evening
		{"02:00-04:00", true, 26 * 60, 28 * 60}, // over the day's start
		{"06:00-06:00", false, 0, 0}, {"6:00-09:00", false, 0, 0}, {"06:00", false, 0, 0}, {"06:00-24:00", false, 0, 0},
	};
	for (const window_case &c : cases) {
		service_day day;
		day.start = 3 * 60;
		EXPECT_EQ(read_window(c.text, &day), c.ok) << c.text;
		if (c.ok) {
			EXPECT_EQ((std::vector<int>{day.window_from, day.window_to}), (std::vector<int>{c.from, c.to})) << c.text;
		}
	}
}

TEST(SkedlchartKinds, AreTheLettersThatBeginTheName)
{
	EXPECT_EQ(kind_of("IC4711"), "IC");
	EXPECT_EQ(kind_of("RB 31005"), "RB");
	EXPECT_EQ(kind_of("TER"), "TER");
	EXPECT_EQ(kind_of("12345"), "");
	EXPECT_EQ(kind_of("\xC3\x89V 3"), "");
	train_kinds kinds = kinds_of({"RB 1", "IC 2", "RB 3", "7"});
	EXPECT_EQ(kinds.names, (std::vector<std::string>{"", "IC", "RB"}));
	EXPECT_EQ(kinds.counts, (std::vector<int>{1, 1, 2}));
	EXPECT_EQ(kinds.of_train, (std::vector<int>{2, 1, 2, 0}));
}

TEST(SkedlchartKinds, StylesStayApartInGreyAndDashWhereColoursRunShort)
{
	std::set<std::pair<std::string, std::string>> styles;
	std::vector<double> greys;
	for (size_t k = 0; k < 16; k++) {
		kind_style style = style_of_kind(k);
		styles.emplace(style.colour, style.dash);
		unsigned value = std::stoul(style.colour + 1, nullptr, 16);
		if (k < 4)
			greys.push_back(0.299 * (value >> 16) + 0.587 * ((value >> 8) & 0xFF) + 0.114 * (value & 0xFF));
	}
	EXPECT_EQ(styles.size(), 16u);
	for (size_t a = 0; a < greys.size(); a++)
		for (size_t b = a + 1; b < greys.size(); b++)
			EXPECT_GT(std::abs(greys[a] - greys[b]), 20) << a << " " << b;
}

// Many trains along the same line: each label moves along it to a free
// place, none overlaps another, and those that find none are left out.
TEST(SkedlchartLabels, NeverOverlapAndMoveAlongTheLine)
{
	chart_layout l{};
	l.left = 100;
	l.right = 1100;
	l.line_bottom = top_room + 400;
	l.width = l.right + 100;
	l.height = l.line_bottom + below_line_room;
	std::vector<pixel_point> path{{100, top_room}, {1100, top_room + 400}};
	label_grid grid;
	std::vector<label_box> placed;
	int unplaced = 0;
	for (int i = 0; i < 200; i++) {
		label_spot spot = place_label(grid, l, path, "RE " + std::to_string(4500 + i));
		if (!spot.placed) {
			unplaced++;
			continue;
		}
		label_box b = box_of_label(spot.x, spot.y, 7);
		for (const label_box &other : placed)
			ASSERT_FALSE(b.x0 < other.x1 && other.x0 < b.x1 && b.y0 < other.y1 && other.y0 < b.y1) << i;
		placed.push_back(b);
	}
	EXPECT_GT(placed.size(), 4u) << "the later labels moved along the line";
	EXPECT_GT(unplaced, 0);
	EXPECT_EQ(placed.size() + unplaced, 200u);
}

} // namespace
