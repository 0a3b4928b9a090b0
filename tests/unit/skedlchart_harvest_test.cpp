/*
 * Checks how schedule text becomes trains, stations and stops, and what is reported about lines
 * that do not fit. The table cases go through harvest_of, and trains_text flattens the result into
 * one string, so a single comparison covers names, stations, times and the count of records
 * without times. The message tests call read_harvest_text themselves with stderr captured, because
 * the file name they pass is part of what they expect.
 */
#include "skedlchart/harvest.h"

#include "captured_output.h"
#include "skedlchart_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A train as text: "NAME: STATION ARRIVAL/DEPARTURE ..." with "?" for a
// time that could not be read, and the count of records without times.
std::string trains_text(const train_harvest &h)
{
	std::string text;
	for (const train_run &t : h.trains) {
		text += t.name + ":";
		for (size_t i = 0; i < t.stop_count; i++) {
			// A stop holds only an index into h.stations.names, and a run finds its stops through
			// stops_of, so both lookups need the harvest that the run came from.
			const train_stop &s = stops_of(h, t)[i];
			auto time = [](int m) { return m == no_time ? std::string("?") : std::to_string(m); };
			text += " " + h.stations.names[s.station] + " " + time(s.arrival) + "/" + time(s.departure);
		}
		text += "\n";
	}
	return text + "no times: " + std::to_string(h.records_without_times);
}

struct shape_case {
	const char *what;
	const char *text;
	const char *trains;
};

// Times are minutes counted from the midnight before the train starts: 23:50 is 1430, and 00:10
// after it is 1440 + 10 = 1450. A step back from 08:00 to 07:59 stays at 479, on the same day.
const shape_case shape_cases[] = {
	{"a regular record after boardscrape's header", "#!skedl\nTrain: IC1\nEnter: 07:05, A\n\t07:30, 07:32, B\n\t08:10, -, C\n.\n\n",
	 "IC1: A ?/425 B 450/452 C 490/?\nno times: 0"},
	{"trainscrape's header, Windows line ends", "#!skedl\r\n\r\nTrain: 1\r\nEnter: 7:05, A\r\n\t7:30, -, B\r\n.\r\n\r\n",
	 "1: A ?/425 B 450/?\nno times: 0"},
	{"a terminator alone", "#!skedl\n.\n\n", "no times: 1"},
	{"a record that begins with a stop line", "\t07:30, 07:32, B\n\t08:10, -, C\n.\n\n",
	 "day.skedl:1: B 450/452 C 490/?\nno times: 0"},
	{"a second train line inside a record", "Train: X\nEnter: 07:05, A\n\t07:30, 07:32, B\nTrain: X\nEnter: 09:00, B\n\t09:10, -, C\n.\n\n",
	 "X: A ?/425 B 450/452\nX: B ?/540 C 550/?\nno times: 0"},
	{"a record without a last stop", "Train: Y\nEnter: 07:05, A\n\t07:30, 07:32, B\n.\n\nTrain: Z\nEnter: 08:00, A\n",
	 "Y: A ?/425 B 450/452\nZ: A ?/480\nno times: 0"},
	{"times that cannot be read", "Train: T\nEnter: , A\n\t7, 07:32, B\n\t7h05, -, C\n.\n\n",
	 "T: A ?/? B ?/452 C ?/?\nno times: 0"},
	{"a train without any time", "Train: T\nEnter: , A\n\t, -, B\n.\n\n", "T: A ?/? B ?/?\nno times: 1"},
	{"past midnight", "Train: N\nEnter: 23:50, A\n\t00:10, 00:12, B\n\t01:10, -, C\n.\n\n",
	 "N: A ?/1430 B 1450/1452 C 1510/?\nno times: 0"},
	{"a step back that is no midnight", "Train: W\nEnter: 08:00, A\n\t07:59, -, B\n.\n\n",
	 "W: A ?/480 B 479/?\nno times: 0"},
	{"names decoded, the same station either way", "Train: Ch&#226;\nEnter: 07:00, Ch&#226;teau\n\t07:10, -, Ch\xE2teau\n.\n\n",
	 "Ch\xC3\xA2: Ch\xC3\xA2teau ?/420 Ch\xC3\xA2teau 430/?\nno times: 0"},
};

TEST(SkedlchartHarvest, ReadsEveryRecordShape)
{
	for (const shape_case &c : shape_cases) {
		train_harvest h = harvest_of(c.text);
		EXPECT_EQ(trains_text(h), c.trains) << c.what;
		// Headers, blank lines and records cut short must not count as skipped lines either.
		EXPECT_EQ(h.lines_skipped, 0) << c.what;
	}
}

TEST(SkedlchartHarvest, ReportsEachLineThatIsNotScheduleTextAndReadsOn)
{
	// The explicit length 9 keeps the NUL byte and what follows it, which a plain C string would
	// cut off.
	std::string text = std::string("#!skedl\nTrain: IC1\nCannor parse URL 'x'\r\nEnter: 07:05, A\n") +
		std::string("\0\x01garbage", 9) + "\n\t07:30, -, B\n.\n\n";
	train_harvest h;
	std::string err = stderr_of([&] { read_harvest_text(h, text, "day.skedl"); });
	EXPECT_EQ(err, "day.skedl:3: not a line of schedule text\nday.skedl:5: not a line of schedule text\n");
	EXPECT_EQ(h.lines_skipped, 2);
	EXPECT_EQ(trains_text(h), "IC1: A ?/425 B 450/?\nno times: 0");
}

// The messages name a file as every report does, each control byte as
// "?", and count the lines past the first ten in one line.
TEST(SkedlchartHarvest, NamesAFileWithControlBytesAndCountsTheRestOfItsBadLines)
{
	std::string text = "Train: IC1\nEnter: 07:05, A\n";
	for (int i = 0; i < 13; i++)
		text += "noise\n";
	train_harvest h;
	std::string err = stderr_of([&] { read_harvest_text(h, text, "d\x1b[2Jay.skedl"); });
	EXPECT_EQ(err.substr(0, err.find('\n') + 1), "d?[2Jay.skedl:3: not a line of schedule text\n");
	// Searching from size - 2 passes over the final newline, so the substring is the whole last
	// line.
	EXPECT_EQ(err.substr(err.rfind('\n', err.size() - 2) + 1), "d?[2Jay.skedl: 3 more lines that are not schedule text\n");
	// The harvest still holds IC1 from the first read, yet the message speaks of this file alone.
	err = stderr_of([&] { read_harvest_text(h, "noise\n", "\x7fnone"); });
	EXPECT_EQ(err, "?none: no schedule text in this file\n");
}

TEST(SkedlchartHarvest, RunsOnIntoTheNextDaysForAWeekAtMost)
{
	// Ten stops at 01:00 each follow one at 23:00. If every one began another day, the last stop
	// would stand at 10 * 1440 + 1380 = 15780, beyond the bound of 12960.
	std::string text = "Train: L\nEnter: 23:00, S0\n";
	for (int i = 1; i <= 20; i++)
		text += "\t" + std::string(i % 2 ? "01:00" : "23:00") + ", -, S" + std::to_string(i) + "\n";
	train_harvest h = harvest_of(text);
	int latest = 0;
	for (const train_stop &s : h.stops)
		latest = std::max(latest, s.arrival);
	EXPECT_LT(latest, 9 * 24 * 60);
	EXPECT_EQ(h.stops[1].arrival, 25 * 60);
}

} // namespace
