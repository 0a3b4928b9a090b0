/*
 * Checks which stations form the chart's axis, in what order, and how far apart they stand. Texts
 * built with record are parsed into a harvest, a line is chosen from it either by the trains or by
 * two end stations, and line_text turns the result into a comparable string. The spacing test
 * takes the chosen line further, into running times and then pixel heights, so it first asserts
 * the station order on which both depend.
 */
#include "skedlchart/line_order.h"
#include "skedlchart/spacing.h"

#include "skedlchart_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct line_case {
	const char *what;
	std::string text;
	const char *line;
};

// Train order in the text matters: the first train sets the direction, as C | B | A shows. Where
// the line forks, the number of trains decides: after B, one train goes to X and two go to Y, so Y
// is kept and X is left out. With no train that has two stations, the line is empty.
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
	{"no train with two stations", record("1", "A", "07:00") + "Train: 2\nEnter: , A\n\t, -, B\n.\n\n", ""},
};

TEST(SkedlchartLine, OrdersTheStationsByTheTrains)
{
	for (const line_case &c : line_cases) {
		harvest h = harvest_of(c.text);
		chart_line line = line_most_trains_share(h);
		EXPECT_EQ(line_text(h, line), c.line) << c.what;
		// position is the inverse of stations: it is indexed by station and gives the place on the
		// line, so both must agree.
		for (size_t i = 0; i < line.stations.size(); i++)
			EXPECT_EQ(line.position[line.stations[i]], static_cast<int>(i)) << c.what;
	}
}

TEST(SkedlchartLine, ChoosesTheLineByItsEndStations)
{
	// Two trains run A, B, X and only one runs Y, B, A, so a choice by traffic alone would not
	// prove that the ends were respected.
	std::string text = record("1", "A", "07:00", {"07:10 07:11 B", "07:20 - X"}) +
		record("2", "A", "08:00", {"08:10 08:11 B", "08:20 - X"}) + record("3", "Y", "09:00", {"09:10 09:11 B", "09:20 - A"}) +
		record("4", "Z", "09:00", {"09:10 - Q"});
	harvest h = harvest_of(text);
	auto index = [&](const char *name) { return h.station_index.at(name); };
	chart_line line;
	ASSERT_EQ(line_between(h, index("Y"), index("A"), &line), 1);
	EXPECT_EQ(line_text(h, line), "Y | B | A");
	// Q is served only by the train from Z, which shares no station with the others, so nothing
	// links it to A.
	EXPECT_EQ(line_between(h, index("A"), index("Q"), &line), 0);
	EXPECT_EQ(line_between(h, index("A"), index("A"), &line), 0);
}

TEST(SkedlchartSpacing, StandsStationsApartByTheShortestRunningTimeWithAFloor)
{
	// A to B: 20 minutes by the fast train, 30 by the slow one; B to C
	// 2 minutes, under the floor; C to D without times.
	std::string text = record("slow", "A", "07:00", {"07:30 07:31 B", "07:33 07:34 C", "_ - D"}) +
		record("fast", "A", "08:00", {"08:20 08:21 B", "08:23 - C"}) + record("up", "C", "09:00", {"09:05 - B"});
	harvest h = harvest_of(text);
	chart_line line = line_most_trains_share(h);
	ASSERT_EQ(line_text(h, line), "A | B | C | D");
	// Both directions count towards one gap: B to C takes 2 minutes downwards and 5 upwards, so 2
	// is kept. A gap that no train times gives -1.
	EXPECT_EQ(shortest_running_times(h, line), (std::vector<int>{20, 2, -1}));
	int run = pixels_per_running_minute, floor = least_station_room;
	// Heights add up from the top. B to C and the untimed C to D each get the floor instead of a
	// scaled height, hence 20 * run plus one floor, then two.
	EXPECT_EQ(station_heights(h, line, false), (std::vector<int>{0, 20 * run, 20 * run + floor, 20 * run + 2 * floor}));
	int even = equal_station_room;
	EXPECT_EQ(station_heights(h, line, true), (std::vector<int>{0, even, 2 * even, 3 * even}));
}

} // namespace
