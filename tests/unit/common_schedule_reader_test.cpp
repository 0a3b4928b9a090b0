/*
 * Checks the reader of schedule text with tables of literal lines and the fields each should give,
 * with lines it must refuse, and with a round trip. The round trip captures what the printing
 * functions send to standard output, cuts it at line feeds and hands each piece to the reader.
 * Clock times have a table of their own, since the line reader hands times over as text, with the
 * digits they were written with, such as 8:41.
 */
#include "common/schedule/schedule_reader.h"
#include "common/schedule/schedule_text.h"

#include "captured_output.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using kind = schedule_line_kind;

// The last member is compared with the name for a train line and with the station for every other
// kind; an empty string means the field must come back empty.
struct line_case {
	const char *line;
	kind expected;
	const char *arrival;
	const char *departure;
	const char *station_or_name;
};

// Only the first comma of an entry line and the first two of a stop line divide fields, so the
// station "Gare, quai 2" keeps its comma. A dash as departure makes a last stop with an empty
// departure, while a departure left empty still gives a plain stop.
constexpr line_case line_cases[] = {
	{"", kind::blank, "", "", ""},
	{"\r", kind::blank, "", "", ""},
	{"#!skedl", kind::comment, "", "", ""},
	{"# Train 12345.html", kind::comment, "", "", ""},
	{".", kind::terminator, "", "", ""},
	{".\r", kind::terminator, "", "", ""},
	{"Train: IC4711", kind::train, "", "", "IC4711"},
	{"Train: ", kind::train, "", "", ""},
	{"Enter: 07:05, Amont", kind::entry, "", "07:05", "Amont"},
	{"Enter: , Amont", kind::entry, "", "", "Amont"},
	{"Enter: 07:05, Gare, quai 2\r", kind::entry, "", "07:05", "Gare, quai 2"},
	{"\t07:30, 07:32, Bourg", kind::stop, "07:30", "07:32", "Bourg"},
	{"\t, , Bourg", kind::stop, "", "", "Bourg"},
	{"\t07:30, 07:32, Ch&#226;teau, Nord", kind::stop, "07:30", "07:32", "Ch&#226;teau, Nord"},
	{"\t08:41, -, Dorville", kind::last_stop, "08:41", "", "Dorville"},
	{"\t8:41, -, ", kind::last_stop, "8:41", "", ""},
};

TEST(ScheduleReader, ReadsEveryLineShape)
{
	for (const line_case &c : line_cases) {
		schedule_line line{};
		ASSERT_EQ(read_schedule_line(c.line, &line), 1) << c.line;
		EXPECT_EQ(line.kind, c.expected) << c.line;
		EXPECT_EQ(line.arrival, c.arrival) << c.line;
		EXPECT_EQ(line.departure, c.departure) << c.line;
		std::string_view named = c.expected == kind::train ? line.name : line.station;
		EXPECT_EQ(named, c.station_or_name) << c.line;
	}
}

TEST(ScheduleReader, RefusesWhatIsNotScheduleText)
{
	// The NUL case needs its length of 2: built from the bare literal, the string would end at the
	// NUL and be empty, which is a valid blank line.
	const std::vector<std::string> not_lines = {
		"Cannor parse URL 'x'\r", "Not enough memory for page of 12 bytes", "Train:IC1", "Enter: 07:05",
		"\t07:30 07:32 Bourg", "\t07:30, Bourg", " Train: IC1", "..", ". ", std::string("\0x", 2),
		"Enter 07:05, Amont",
	};
	for (const std::string &text : not_lines) {
		// The preset name shows whether a refused line leaves the caller's name as it was.
		schedule_line line{kind::blank, "kept", {}, {}, {}};
		EXPECT_EQ(read_schedule_line(text, &line), 0) << text;
		EXPECT_EQ(line.name, "kept") << text;
	}
}

// What the writer prints, the reader reads back field for field.
TEST(ScheduleReader, ReadsBackWhatTheWriterPrints)
{
	std::string text = stdout_of([] {
		print_train_line("IC 4711");
		print_entry_line("7:05", "Amont, Gare");
		print_stop_line("07:30", "", "Bourg");
		print_last_stop_line("08:41", "Dorville");
		print_terminator();
	});
	std::vector<schedule_line> lines;
	for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
		schedule_line line{};
		ASSERT_EQ(read_schedule_line(std::string_view(text).substr(start, end - start), &line), 1);
		lines.push_back(line);
	}
	// Five print calls give six lines, because the terminator is followed by an empty line.
	ASSERT_EQ(lines.size(), 6u);
	EXPECT_EQ(lines[0].name, "IC 4711");
	EXPECT_EQ(lines[1].departure, "7:05");
	EXPECT_EQ(lines[1].station, "Amont, Gare");
	EXPECT_EQ(lines[2].kind, kind::stop);
	EXPECT_EQ(lines[2].departure, "");
	EXPECT_EQ(lines[3].kind, kind::last_stop);
	EXPECT_EQ(lines[3].station, "Dorville");
	EXPECT_EQ(lines[4].kind, kind::terminator);
	EXPECT_EQ(lines[5].kind, kind::blank);
}

TEST(ScheduleReader, ReadsClockTimes)
{
	struct time_case {
		const char *text;
		int minutes; // -1: not a time
	};
	// The value is hours times 60 plus minutes: 7:05 gives 7 * 60 + 5 = 425, and 23:59 gives the
	// largest, 1439. The hour may have one digit, the minutes need two.
	constexpr time_case cases[] = {
		{"07:05", 425}, {"7:05", 425}, {"00:00", 0}, {"23:59", 1439}, {"", -1}, {"7", -1},
		{"7h05", -1}, {"07:5", -1}, {"007:05", -1}, {"24:00", -1}, {"07:60", -1}, {":05", -1},
		{" 7:05", -1}, {"07:05 ", -1}, {"-1:05", -1},
	};
	for (const time_case &c : cases) {
		// Starting from -1 lets the comparison below also show that a refused text leaves no other
		// value here.
		int minutes = -1;
		EXPECT_EQ(read_clock_time(c.text, &minutes), c.minutes >= 0 ? 1 : 0) << c.text;
		EXPECT_EQ(minutes, c.minutes) << c.text;
	}
}

} // namespace
