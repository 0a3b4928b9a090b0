/*
 * Checks which stations a chart puts on its line, in what order, and how far apart it stands them.
 * The tests write schedule text, by hand or through record(), and read it into a harvest with
 * harvest_of(). A line is then drawn from the harvest, and line_text() joins its station names
 * with " | " so that a whole order is compared as one string. Running times and heights come from
 * the same harvest and line, since a line holds station indexes that mean something only in its
 * own harvest.
 */
#include "skedlchart/line_order.h"
#include "skedlchart/spacing.h"

#include "skedlchart_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// COUNT trains Amont, Bourg, Hub, Cluses, Dorville, one each hour.
std::string through_trains(int count)
{
	// The hour is a 0 with i behind it, so COUNT may be 10 at most. For i = 2 the train T2 leaves
	// Amont at 02:00 and ends at Dorville at 02:40.
	std::string text;
	for (int i = 0; i < count; i++) {
		std::string h = "0" + std::to_string(i) + ":";
		text += "Train: T" + std::to_string(i) + "\nEnter: " + h + "00, Amont\n\t" + h + "10, " + h + "11, Bourg\n\t" + h +
			"20, " + h + "21, Hub\n\t" + h + "30, " + h + "31, Cluses\n\t" + h + "40, -, Dorville\n.\n\n";
	}
	return text;
}

// COUNT trains from FROM to TO, one each hour.
std::string through_trains_of(const std::string &from, const std::string &to, int count)
{
	// Hours start at 10, so COUNT may be 10 at most here too: five trains leave from 10:00 to
	// 14:00. The stop string is a temporary that lives until the whole statement ends, so the
	// pointer from c_str() holds while record() reads it.
	std::string text;
	for (int i = 0; i < count; i++)
		text += record(from + to + std::to_string(i), from, "1" + std::to_string(i) + ":00",
			{("1" + std::to_string(i) + ":30 - " + to).c_str()});
	return text;
}

// An empty `line` means that no line is expected.
struct line_case {
	const char *what;
	std::string text;
	const char *line;
};

// The expected lines follow how many trains link two stations, whichever way they run. In the
// branch case two trains run between B and Y and one between B and X, so Y ends the line. Where
// the orders disagree, both trains link B and C, but one meets A beside B and the other beside C,
// so A stays off.
const line_case line_cases[] = {
	{"a single line", record("1", "A", "07:00", {"07:10 07:11 B", "07:20 - C"}), "A | B | C"},
	{"both directions share the axis, the first train downwards",
	 record("1", "C", "07:00", {"07:10 07:11 B", "07:20 - A"}) + record("2", "A", "08:00", {"08:10 08:11 B", "08:20 - C"}),
	 "C | B | A"},
	{"a station that only some trains call at goes between its neighbours",
	 record("fast", "A", "07:00", {"07:20 - D"}) + record("fast2", "A", "08:00", {"08:20 - D"}) +
		 record("slow", "D", "09:00", {"09:10 09:11 C", "09:20 09:21 B", "09:30 - A"}),
	 "A | B | C | D"},
	{"the branch that more trains take",
	 record("1", "A", "07:00", {"07:10 07:11 B", "07:20 - X"}) + record("2", "A", "08:00", {"08:10 08:11 B", "08:20 - Y"}) +
		 record("3", "B", "09:00", {"09:20 - Y"}),
	 "A | B | Y"},
	{"two branches that one train joins",
	 record("1", "A", "07:00", {"07:10 07:11 B", "07:20 - C"}) + record("2", "X", "08:00", {"08:10 08:11 B", "08:20 - C"}) +
		 record("3", "Y", "07:00", {"07:10 - A"}),
	 "Y | A | B | C"},
	{"a loop in the stop orders",
	 record("1", "A", "07:00", {"07:10 - B"}) + record("2", "B", "08:00", {"08:10 - C"}) + record("3", "C", "09:00", {"09:10 - A"}),
	 "A | B | C"},
	{"orders that disagree keep out the station",
	 record("1", "A", "07:00", {"07:10 07:11 B", "07:20 - C"}) + record("2", "A", "08:00", {"08:10 08:11 C", "08:20 - B"}),
	 "B | C"},
	{"a station that two trains call at between two stations of the line goes on it once",
	 record("fast", "A", "07:00", {"07:20 - D"}) + record("fast2", "A", "08:00", {"08:20 - D"}) +
		 record("fast3", "D", "08:00", {"08:20 - A"}) + record("slow", "A", "09:00", {"09:10 09:11 B", "09:30 - D"}) +
		 record("slow2", "D", "10:00", {"10:10 10:11 B", "10:30 - A"}),
	 "A | B | D"},
	{"a train out and back along a spur keeps the stations that the others agree on",
	 through_trains(6) + record("spur", "Amont", "12:00",
		 {"12:10 12:11 Bourg", "12:20 12:21 Hub", "12:30 12:31 Spur", "12:40 12:41 Hub", "12:50 12:51 Cluses", "13:00 - Dorville"}),
	 "Amont | Bourg | Hub | Cluses | Dorville"},
	{"a train that calls twice at a station further on",
	 through_trains(3) + record("twice", "Amont", "12:00",
		 {"12:10 12:11 Bourg", "12:20 12:21 Hub", "12:30 12:31 Cluses", "12:40 12:41 Hub", "13:00 - Dorville"}),
	 "Amont | Bourg | Hub | Cluses | Dorville"},
	{"a train out and back along a spur before it joins the line is not asked about the station it leaves",
	 through_trains(3) + record("back", "Hub", "05:00", {"05:10 05:11 Spur", "05:20 05:21 Hub", "05:30 05:31 Amont", "05:40 - Bourg"}),
	 "Amont | Bourg | Hub | Cluses | Dorville"},
	{"a station refused by a train that breaks later is asked again",
	 through_trains_of("A", "B", 5) + record("T", "X", "06:00",
		 {"06:10 06:11 Q", "06:20 06:21 A", "06:30 06:31 B", "06:40 06:41 Y", "06:50 06:51 W", "07:00 - Y"}) +
		 through_trains_of("B", "X", 3) + through_trains_of("Y", "X", 3) + record("by", "B", "08:00", {"08:10 - Y"}),
	 "Q | A | B | Y | X"},
	{"no train with two stations", record("1", "A", "07:00") + "Train: 2\nEnter: , A\n\t, -, B\n.\n\n", ""},
};

TEST(SkedlchartLine, OrdersTheStationsByTheTrains)
{
	for (const line_case &c : line_cases) {
		train_harvest h = harvest_of(c.text);
		chart_line line = line_most_trains_share(h);
		EXPECT_EQ(line_text(h, line), c.line) << c.what;
		// `position` is the inverse of `stations`. A station listed twice would fail here, since
		// it can hold only one place.
		for (size_t i = 0; i < line.stations.size(); i++)
			EXPECT_EQ(line.position[line.stations[i]], static_cast<int>(i)) << c.what;
	}
}

// A station X that every short train calls at between two neighbours of
// a long line, and so never joins the chain, while its links to each
// station come first; the short trains stand from the far end, so the
// one that refuses X comes last among those that call there. A growth
// that asked about X again at every step would take minutes here.
TEST(SkedlchartLine, GrowsALongLineInTimeLinearInTheHarvest)
{
	constexpr int stations = 200000;
	auto s = [](int i) { return "S" + std::to_string(i); };
	std::string text;
	// With the two long trains, seven trains link S0 and S1, more than any other pair, which makes
	// this the strongest link to start from.
	for (int i = 0; i < 5; i++)
		text += "Train: seed\nEnter: 07:00, S0\n\t, -, S1\n.\n\n";
	// Counting down makes the train from S199998 by X to S199999 the first short one read.
	for (int i = stations - 2; i >= 0; i--)
		text += "Train: short\nEnter: 07:00, " + s(i) + "\n\t, , X\n\t, -, " + s(i + 1) + "\n.\n\n";
	for (int copy = 0; copy < 2; copy++) {
		text += "Train: long\nEnter: 07:00, S0\n";
		for (int i = 1; i < stations; i++)
			text += "\t, " + std::string(i + 1 < stations ? "" : "-") + ", " + s(i) + "\n";
		text += ".\n\n";
	}
	train_harvest h = harvest_of(text);
	chart_line line = line_most_trains_share(h);
	// The count is all 200000 stations and X. An ASSERT ends the test here, before the indexes
	// below could run past the end of a shorter line.
	ASSERT_EQ(line.stations.size(), static_cast<size_t>(stations) + 1);
	EXPECT_EQ(h.stations.names[line.stations[0]], "S0");
	// S0 to S199998 take places 0 to 199998, so X, put in before S199999, stands at 199999.
	EXPECT_EQ(h.stations.names[line.stations[stations - 1]], "X") << "filled in where the first short train calls at it";
	EXPECT_EQ(h.stations.names[line.stations.back()], s(stations - 1));
}

TEST(SkedlchartLine, ChoosesTheLineByItsEndStations)
{
	// Trains 1 and 2 share the busier line, yet asking for Y to A must follow train 3. Train 4
	// shares no station with the others, so nothing leads from A to Q.
	std::string text = record("1", "A", "07:00", {"07:10 07:11 B", "07:20 - X"}) +
		record("2", "A", "08:00", {"08:10 08:11 B", "08:20 - X"}) + record("3", "Y", "09:00", {"09:10 09:11 B", "09:20 - A"}) +
		record("4", "Z", "09:00", {"09:10 - Q"});
	train_harvest h = harvest_of(text);
	auto index = [&](const char *name) { return h.stations.decoded_index.at(name); };
	chart_line line;
	ASSERT_TRUE(line_between(h, index("Y"), index("A"), &line));
	EXPECT_EQ(line_text(h, line), "Y | B | A");
	EXPECT_FALSE(line_between(h, index("A"), index("Q"), &line));
	EXPECT_FALSE(line_between(h, index("A"), index("A"), &line));
}

// `shortest` has one entry fewer than the line has stations, with -1 where no train gives the
// times; `heights` has one for each station, counted from the first.
struct spacing_case {
	const char *what;
	std::string text;
	const char *line;
	std::vector<int> shortest; // minutes between neighbours
	std::vector<long long> heights;
};

constexpr int run = pixels_per_running_minute, floor_room = least_station_room;

// A running time counts from the departure at one station to the arrival at the next: the slow
// train leaves B at 07:31 and reaches C at 07:33, which gives 2. Each height adds to the one
// before it. In the second case 0 is a real time, not a missing one.
const spacing_case spacing_cases[] = {
	// A to B: 20 minutes by the fast train, 30 by the slow one; B to C
	// 2 minutes, under the floor; C to D without times.
	{"the shortest running time, with a floor",
	 record("slow", "A", "07:00", {"07:30 07:31 B", "07:33 07:34 C", "_ - D"}) +
		 record("fast", "A", "08:00", {"08:20 08:21 B", "08:23 - C"}) + record("up", "C", "09:00", {"09:05 - B"}),
	 "A | B | C | D", {20, 2, -1}, {0, 20 * run, 20 * run + floor_room, 20 * run + 2 * floor_room}},
	{"a running time of no minutes is the shortest",
	 record("quick", "A", "07:00", {"07:00 - B"}) + record("slow", "A", "08:00", {"08:30 - B"}),
	 "A | B", {0, }, {0, floor_room}},
};

TEST(SkedlchartSpacing, StandsStationsApartByTheShortestRunningTimeWithAFloor)
{
	for (const spacing_case &c : spacing_cases) {
		train_harvest h = harvest_of(c.text);
		chart_line line = line_most_trains_share(h);
		ASSERT_EQ(line_text(h, line), c.line) << c.what;
		EXPECT_EQ(shortest_running_times(h, line), c.shortest) << c.what;
		EXPECT_EQ(station_heights(h, line, false), c.heights) << c.what;
	}
	train_harvest h = harvest_of(spacing_cases[0].text);
	int even = equal_station_room;
	// Equal spacing ignores the times, even the missing one. The parentheses keep the commas in
	// the braces from splitting the macro's arguments.
	EXPECT_EQ(station_heights(h, line_most_trains_share(h), true), (std::vector<long long>{0, even, 2 * even, 3 * even}));
}

// Stations each 23 h 59 min from the next: the last one stands more than
// 2^31 pixels below the first.
TEST(SkedlchartSpacing, HeightsPastTwoToTheThirtyFirst)
{
	constexpr int stations = 260000;
	std::string text;
	// Each train covers a single gap, so the line must be joined from all 259999 of them.
	for (int i = 0; i + 1 < stations; i++)
		text += "Train: " + std::to_string(i) + "\nEnter: 00:00, S" + std::to_string(i) + "\n\t23:59, -, S" +
			std::to_string(i + 1) + "\n.\n\n";
	train_harvest h = harvest_of(text);
	chart_line line = line_most_trains_share(h);
	ASSERT_EQ(line.stations.size(), static_cast<size_t>(stations));
	std::vector<long long> heights = station_heights(h, line, false);
	// The gaps add up to 259999 * 1439 = 374138561 minutes. The LL makes the product long long
	// before `run` comes in, where an int could overflow.
	EXPECT_EQ(heights.back(), (stations - 1) * 1439LL * run);
}

} // namespace
