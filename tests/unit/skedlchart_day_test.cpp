#include "skedlchart/label_place.h"
#include "skedlchart/service_day.h"
#include "skedlchart/train_kinds.h"

#include "skedlchart_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
	// A train that starts as the day starts belongs to its morning.
	day.start = 23 * 60 + 10;
	EXPECT_EQ(service_shift(h, h.trains[0], day), 0);
	EXPECT_EQ(service_shift(h, h.trains[1], day), 24 * 60);
}

TEST(SkedlchartServiceDay, ReadsABeginTimeOfTwoDigitsEach)
{
	int minutes = -1;
	EXPECT_TRUE(read_day_time("07:30", &minutes));
	EXPECT_EQ(minutes, 7 * 60 + 30);
	for (const char *text : {"7:30", "07:3", "07:300", "", "24:00"})
		EXPECT_FALSE(read_day_time(text, &minutes)) << text;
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
	EXPECT_EQ(kind_of("Re 4711"), "Re");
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

// A label's box, rounded out to whole pixels: 0.65 em of 11 px a
// character, from 0.8 em above the baseline to 0.2 em below it.
TEST(SkedlchartLabels, BoxHoldsTheTextAsABrowserDrawsIt)
{
	label_box b = box_of_label(10, 100, 7);
	EXPECT_EQ((std::vector<long long>{b.x0, b.y0, b.x1, b.y1}), (std::vector<long long>{10, 91, 61, 103}));
}

// Many trains along the same line: each label moves along it to a free
// place, none overlaps another, and those that find none are left out.
chart_layout plot_of_labels()
{
	chart_layout l{};
	l.left = 100;
	l.right = 1100;
	l.line_bottom = top_room + 400;
	l.width = l.right + 100;
	l.height = l.line_bottom + below_line_room;
	return l;
}

// A train that touches a corner of the plot gets its label inside it,
// beside that corner.
TEST(SkedlchartLabels, StayWithinThePlot)
{
	chart_layout l = plot_of_labels();
	for (pixel_point corner : {pixel_point{100, top_room}, pixel_point{1100, top_room}, pixel_point{100, top_room + 400},
		     pixel_point{1100, top_room + 400}}) {
		label_grid grid;
		label_spot spot = place_label(grid, l, {corner}, "RE 4500");
		ASSERT_TRUE(spot.placed) << corner.x << "," << corner.y;
		label_box b = box_of_label(spot.x, spot.y, 7);
		EXPECT_TRUE(b.x0 >= l.left && b.x1 <= l.right && b.y0 >= top_room - label_room && b.y1 <= l.line_bottom + label_room)
			<< corner.x << "," << corner.y;
		EXPECT_LE(std::min(std::abs(b.x0 - corner.x), std::abs(b.x1 - corner.x)), 3) << corner.x << "," << corner.y;
	}
}

// Along a train of many stops twelve places are tried, from its first
// point to its last: once the others are taken, a label stands at its
// end, and more labels fit than the four places around six points hold.
TEST(SkedlchartLabels, AreTriedToTheEndOfALongLine)
{
	chart_layout l = plot_of_labels();
	std::vector<pixel_point> path;
	for (long long i = 0; i < 10; i++)
		path.push_back({100 + i * 100, top_room + i * 40});
	label_grid grid;
	bool at_end = false;
	int placed = 0;
	for (int i = 0; i < 200; i++) {
		label_spot spot = place_label(grid, l, path, "RE " + std::to_string(4500 + i));
		if (!spot.placed)
			continue;
		placed++;
		label_box b = box_of_label(spot.x, spot.y, 7);
		for (long long x : {b.x0, b.x1})
			for (long long y : {b.y0, b.y1})
				at_end = at_end || (std::abs(x - path.back().x) <= 3 && std::abs(y - path.back().y) <= 3);
	}
	EXPECT_TRUE(at_end);
	EXPECT_GT(placed, 4 * 6);
}

TEST(SkedlchartLabels, NeverOverlapAndMoveAlongTheLine)
{
	chart_layout l = plot_of_labels();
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
