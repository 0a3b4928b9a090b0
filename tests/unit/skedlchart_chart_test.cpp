#include "skedlchart/chart_harvest.h"
#include "skedlchart/chart_svg.h"
#include "skedlchart/train_points.h"

#include "skedlchart_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

// The four counts are, in order, trains on other lines, records without times, lines that are not
// schedule text and unreadable files. The first two are stated even at zero, the last two only
// when they are not. Zero takes the plural.
TEST(SkedlchartChart, CaptionCountsWhatWasLeftOut)
{
	EXPECT_EQ(chart_caption(12, {3, 2, 0, 0}), "12 trains shown; 3 run on other lines; 2 records have no times");
	EXPECT_EQ(chart_caption(1, {1, 1, 0, 0}), "1 train shown; 1 runs on other lines; 1 record has no times");
	EXPECT_EQ(chart_caption(0, {0, 0, 1, 2}),
		"0 trains shown; 0 run on other lines; 0 records have no times; 1 line is not schedule text; "
		"2 files could not be read");
}

TEST(SkedlchartChart, TitleNamesTheWholeRun)
{
	train_harvest h = harvest_of(record("IC4711", "Amont", "07:05", {"07:30 07:32 Bourg", "07:58 08:00 Ch&#226;teau", "08:41 - Dorville"}) +
		record("N1", "A", "23:50", {"_ - B"}) + "Train: 1\n\t00:10, -, B\n.\n\n");
	EXPECT_EQ(train_title(h, h.trains[0]), "IC4711: 07:05 Amont \xE2\x80\x93 08:41 Dorville, 4 stops");
	EXPECT_EQ(train_title(h, h.trains[1]), "N1: 23:50 A \xE2\x80\x93 ? B, 2 stops");
	EXPECT_EQ(train_title(h, h.trains[2]), "1: 00:10 B \xE2\x80\x93 00:10 B, 1 stop");
}

// A stop without times is placed between its neighbours; one with a
// single time stands there for both.
TEST(SkedlchartChart, PlacesStopsWithoutTimesBetweenTheirNeighbours)
{
	train_harvest h = harvest_of(record("1", "A", "07:00", {"_ _ B", "_ _ C", "07:30 - D"}) +
		record("2", "A", "08:00", {"08:10 08:11 B", "08:20 08:21 C", "08:30 - D"}) +
		record("3", "A", "_", {"_ _ B", "09:00 - C"}));
	chart_line line = line_most_trains_share(h);
	ASSERT_EQ(line_text(h, line), "A | B | C | D");
	struct expected_point {
		int place, arrival, departure;
	};
	auto points_of = [&](size_t train) {
		std::vector<std::vector<int>> out;
		for (const train_point &p : train_points(h, h.trains[train], line))
			out.push_back({p.place, p.arrival, p.departure});
		return out;
	};
	EXPECT_EQ(points_of(0), (std::vector<std::vector<int>>{{0, 420, 420}, {1, 430, 430}, {2, 440, 440}, {3, 450, 450}}));
	EXPECT_EQ(points_of(2), (std::vector<std::vector<int>>{{0, 540, 540}, {1, 540, 540}, {2, 540, 540}}));
}

// xmllint, where it is installed (Debian package libxml2-utils), checks
// that each chart made here is well-formed.
void expect_well_formed(const std::string &svg)
{
#ifndef _WIN32
	// A non-zero status means that the tool was not found, and the check is then passed over
	// without failing the test.
	if (system("command -v xmllint >/dev/null 2>&1") != 0)
		return;
	FILE *check = popen("xmllint --noout -", "w");
	ASSERT_NE(check, nullptr);
	fwrite(svg.data(), 1, svg.size(), check);
	// pclose waits for xmllint to finish and returns its status, which is 0 only for well-formed
	// input.
	EXPECT_EQ(pclose(check), 0) << svg;
#else
	(void)svg;
#endif
}

std::string chart_of(const std::string &text, const chart_options &options = {})
{
	train_harvest h = harvest_of(text);
	FILE *file = tmpfile();
	EXPECT_NE(file, nullptr);
	EXPECT_TRUE(chart_harvest(file, h, options));
	std::string svg;
	rewind(file);
	char block[4096];
	size_t got;
	while ((got = fread(block, 1, sizeof block, file)) > 0)
		svg.append(block, got);
	fclose(file);
	expect_well_formed(svg);
	return svg;
}

TEST(SkedlchartChart, DrawsEachTrainThroughItsPointsInItsDirection)
{
	std::string text = record("down", "A", "07:05", {"07:30 07:32 B", "07:58 - C"}) +
		record("up", "C", "08:10", {"08:41 - A"}) + record("away", "X", "08:00", {"08:10 - Y"}) + "Train: F\n.\n\n";
	std::string svg = chart_of(text);
	EXPECT_EQ(svg, chart_of(text)) << "the same bytes for the same input";
	// 07:00 to 09:00 on the time axis; A, B and C 25 and 26 minutes
	// apart; the labels' room is that of one-letter names.
	int left = 16 + 7, top = 52, b = top + 25 * 6, c = b + 26 * 6;
	auto x = [&](int minutes) { return std::to_string(left + (minutes - 420) * 4); };
	EXPECT_NE(svg.find("<polyline class=\"down\" points=\"" + x(425) + "," + std::to_string(top) + " " + x(450) + "," +
		std::to_string(b) + " " + x(452) + "," + std::to_string(b) + " " + x(478) + "," + std::to_string(c) + "\"/>"),
		std::string::npos) << svg;
	EXPECT_NE(svg.find("<polyline class=\"up\" points=\"" + x(490) + "," + std::to_string(c) + " " + x(521) + "," +
		std::to_string(top) + "\"/>"), std::string::npos) << svg;
	EXPECT_NE(svg.find(">07:00</text>"), std::string::npos);
	EXPECT_NE(svg.find(">09:00</text>"), std::string::npos);
	EXPECT_EQ(svg.find(">10:00</text>"), std::string::npos);
	EXPECT_NE(svg.find("2 trains shown; 1 runs on other lines; 1 record has no times"), std::string::npos);
}

// The x of the circle drawn for the stop whose title is `title`, or ""
// when there is none.
std::string circle_x(const std::string &svg, const std::string &title)
{
	size_t at = svg.find("<title>" + title + "</title></circle>");
	if (at == std::string::npos)
		return "";
	size_t x = svg.rfind("<circle cx=\"", at) + 12;
	return svg.substr(x, svg.find('"', x) - x);
}

// A window from 07:10: a stop there is drawn, one whose train came before
// it is drawn at its edge, and the axes begin at its first quarter.
TEST(SkedlchartChart, AWindowKeepsWhatStandsAtItsEdges)
{
	std::string text = record("1", "A", "07:10", {"07:20 07:25 B", "07:40 - C"}) +
		record("2", "A", "06:40", {"06:55 07:15 B", "07:30 - C"}) + record("3", "A", "07:55", {"08:15 - B"}) +
		record("4", "A", "06:50", {"07:10 - B"});
	chart_options options;
	options.window = "07:10-08:00";
	std::string svg = chart_of(text, options);
	int left = 16 + 7, top = 52;
	// B stands below A by the pixels of their shortest running time.
	size_t rules = svg.find("<g class=\"stations\">");
	size_t b_rule = svg.find(" y1=\"", svg.find(" y1=\"", rules) + 1) + 5;
	long long b = std::stoll(svg.substr(b_rule));
	EXPECT_NE(svg.find("<polyline class=\"down\" points=\"" + std::to_string(left + 45 * 4) + "," + std::to_string(top) + " " +
		std::to_string(left + 50 * 4) + "," + std::to_string(top + (b - top) / 4) + "\"/>"), std::string::npos) << svg;
	EXPECT_EQ(circle_x(svg, "B: arrival 07:10, departure 07:10"), std::to_string(left)) << "a train that ends at the edge";
	EXPECT_EQ(circle_x(svg, "A: arrival 07:10, departure 07:10"), std::to_string(left)) << svg;
	EXPECT_EQ(circle_x(svg, "B: arrival 06:55, departure 07:15"), std::to_string(left)) << svg;
	EXPECT_EQ(circle_x(svg, "A: arrival 06:40, departure 06:40"), "");
	EXPECT_NE(svg.find(">08:00</text>"), std::string::npos);
	auto first_line_x = [&](const std::string &group) {
		size_t first = svg.find("<line x1=\"", svg.find("<g class=\"" + group + "\"")) + 10;
		return svg.substr(first, svg.find('"', first) - first);
	};
	EXPECT_EQ(first_line_x("quarters"), std::to_string(left + 5 * 4));
	EXPECT_EQ(first_line_x("hours"), std::to_string(left + 50 * 4));
	// 160 minutes are 640 px: too little room for a column of names
	// 600 px in, so the names stand only at the edges.
	options.window = "07:00-09:40";
	svg = chart_of(text, options);
	size_t names = 0;
	for (size_t at = svg.find(">A</text>"); at != std::string::npos; at = svg.find(">A</text>", at + 1))
		names++;
	EXPECT_EQ(names, 2u);
}

// A train back where it started is drawn as going down; trains whose
// names begin with no letters stand in the legend as "other".
TEST(SkedlchartChart, LevelTrainsAndTrainsOfNoKind)
{
	std::string svg = chart_of(record("RE 1", "A", "07:00", {"07:10 07:12 B", "07:20 - A"}) + record("17", "A", "08:00", {"08:10 - B"}));
	EXPECT_NE(svg.find("<g class=\"k1\"><title>RE 1: 07:00 A \xE2\x80\x93 07:20 A, 3 stops</title><polyline class=\"down\""),
		std::string::npos) << svg;
	EXPECT_NE(svg.find(">other (1)</text>"), std::string::npos);
	EXPECT_NE(svg.find(">RE (1)</text>"), std::string::npos);
}

TEST(SkedlchartChart, EndStationsChooseTheLineFromTopToBottom)
{
	std::string text = record("1", "A", "07:00", {"07:10 07:11 B", "07:20 - C"}) + record("2", "B", "08:00", {"08:10 - Z"});
	chart_options options;
	options.ends = "C,A";
	std::string svg = chart_of(text, options);
	EXPECT_LT(svg.find(">C</text>"), svg.find(">A</text>"));
	EXPECT_NE(svg.find("<polyline class=\"up\""), std::string::npos);
	EXPECT_NE(svg.find("1 train shown; 1 runs on other lines"), std::string::npos);
	train_harvest h = harvest_of(text);
	options.ends = "A,Nowhere";
	EXPECT_FALSE(chart_harvest(stdout, h, options));
}

} // namespace
