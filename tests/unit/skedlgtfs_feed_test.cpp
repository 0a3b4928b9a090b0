// skedlgtfs run whole on files in a temporary folder: the feed read back
// from its zip and held to the reference's rules, the shapes of records
// that the harvesters write, and every way a run ends without a feed.
#include "captured_output.h"
#include "skedlgtfs/feed_run.h"
#include "skedlgtfs_support.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace feed_test;

// Without an id column a station's id comes from its place here, so Château, the fourth, is S4 in
// the feed. Its name holds a comma and doubled quotes, and Cluses has negative degrees, to take
// both through the whole run.
constexpr char stations_csv[] =
	"name,lat,lon\n"
	"Amont,45.1,5.2\n"
	"Bourg,45.2,5.3\n"
	"Cluses,-45.3,-5.4\n"
	"\"Ch\xC3\xA2teau, \"\"Nord\"\"\",46,6\n"
	"\xC3\x89vian,46.4,6.6\n";

// Binary mode keeps line feeds, carriage returns and odd bytes exactly as the test gives them. The
// stream is a temporary, so the file is closed by the time the function returns.
void write_file(const char *name, const std::string &text)
{
	std::ofstream(name, std::ios::binary) << text;
}

// The tests expect status 0 for a written feed, 1 for faults in the input and 2 for a wrong
// command line.
struct run_result {
	int status;
	std::string err;
};

// `argv` points into the strings of `args`, so `args` must not change once the pointers are taken.
// It is passed by value because the program's name is put in front.
run_result run(std::vector<std::string> args)
{
	args.insert(args.begin(), "skedlgtfs");
	std::vector<char *> argv;
	for (std::string &a : args)
		argv.push_back(&a[0]);
	int status = 0;
	std::string err = stderr_of([&] { status = run_skedlgtfs(static_cast<int>(argv.size()), argv.data()); });
	return {status, err};
}

// Tests change these options by position: option names stand at even places from 0 to 10, each
// with its value behind it, such as the date at 3, the agency at 5 and the zip at 11. Keep that
// order, or change the tests with it.
std::vector<std::string> feed_args(std::vector<std::string> inputs)
{
	std::vector<std::string> args = {"-s", "stations.csv", "-d", "20270105", "-a", "Rail", "-u", "https://rail.example",
					 "-z", "Europe/Paris", "-o", "feed.zip"};
	args.insert(args.end(), inputs.begin(), inputs.end());
	return args;
}

// Each trip as "NAME DIRECTION: STOP ARRIVAL DEPARTURE; ...", the stops
// by name, in the order of the trips.
std::string trips_shown(const feed &files)
{
	std::map<std::string, std::string> stop_names, lines;
	for (const auto &stop : rows_of(files.at("stops.txt")))
		stop_names[stop.at("stop_id")] = stop.at("stop_name");
	// The map sorts by id, which would put T10 before T2, so the order of trips.txt is kept apart.
	std::vector<std::string> order;
	for (const auto &trip : rows_of(files.at("trips.txt"))) {
		order.push_back(trip.at("trip_id"));
		lines[trip.at("trip_id")] = trip.at("trip_short_name") + " " + trip.at("direction_id") + ":";
	}
	// Times are appended in the order of the rows, so a feed with its stops in the wrong order
	// shows up as different text. An empty time leaves just its blanks, as in "Bourg  ;".
	for (const auto &st : rows_of(files.at("stop_times.txt")))
		lines[st.at("trip_id")] += " " + stop_names[st.at("stop_id")] + " " + st.at("arrival_time") + " " + st.at("departure_time") + ";";
	std::string shown;
	for (const std::string &id : order)
		shown += lines[id] + "\n";
	return shown;
}

// Gives each test a folder with a good stations.csv, which a test may overwrite or remove. File
// names are relative, so the base class must set up its folder before anything is written.
class FeedRun : public in_temp_directory {
protected:
	void SetUp() override
	{
		in_temp_directory::SetUp();
		write_file("stations.csv", stations_csv);
	}

	// Runs on `harvest`, expecting a feed that keeps the rules.
	feed feed_of(const std::string &harvest, std::string *err = nullptr)
	{
		// The checks here are EXPECTs because an ASSERT cannot stand in a function that returns a
		// value.
		write_file("h.skedl", harvest);
		run_result r = run(feed_args({"h.skedl"}));
		EXPECT_EQ(r.status, 0) << r.err;
		if (err != nullptr)
			*err = r.err;
		feed files = read_zip(file_bytes("feed.zip"));
		// Each broken rule becomes a failure of its own, and the caller's checks still run.
		for (const std::string &problem : rule_breaks(files))
			ADD_FAILURE() << problem;
		return files;
	}
};

// `trips` is in the form that trips_shown() gives, and `err` is the whole of the error output, so
// an empty one demands a silent run.
struct shape_case {
	const char *what;
	const char *harvest;
	const char *trips;
	const char *err;
};

// From 12:00 to 00:00 is 720 minutes back and stays on the day; from 12:01 it is 721, so the stop
// becomes 24:00. The first stop's arrival is set to its departure and the last stop's departure to
// its arrival: 07:00, 07:05 at the start gives 07:05 twice. A stop between with one readable time
// uses it for both. Among the records left out, the lone "." counts as one without stops, which
// with A, B and C makes 4. Direction 1 is the way back over a route that an earlier train opened.
const shape_case shape_cases[] = {
	{"a regular record", "#!skedl\nTrain: IC1\nEnter: 07:05, Amont\n\t07:30, 07:32, Bourg\n\t08:10, -, Cluses\n.\n\n",
	 "IC1 0: Amont 07:05:00 07:05:00; Bourg 07:30:00 07:32:00; Cluses 08:10:00 08:10:00;\n", ""},
	{"past midnight, times go on past 24:00", "Train: N1\nEnter: 23:50, Amont\n\t23:59, 00:02, Bourg\n\t01:10, -, Cluses\n.\n\n",
	 "N1 0: Amont 23:50:00 23:50:00; Bourg 23:59:00 24:02:00; Cluses 25:10:00 25:10:00;\n", ""},
	{"the train after one past midnight begins on the day again",
	 "Train: N\nEnter: 23:50, Amont\n\t00:10, -, Bourg\n.\nTrain: M\nEnter: 06:00, Amont\n\t06:30, -, Bourg\n.\n",
	 "N 0: Amont 23:50:00 23:50:00; Bourg 24:10:00 24:10:00;\nM 0: Amont 06:00:00 06:00:00; Bourg 06:30:00 06:30:00;\n", ""},
	{"a step back of 12 hours or less stays on the day",
	 "Train: B\nEnter: 12:00, Amont\n\t00:00, -, Bourg\n.\nTrain: C\nEnter: 12:01, Amont\n\t00:00, -, Bourg\n.\n",
	 "B 0: Amont 12:00:00 12:00:00; Bourg 00:00:00 00:00:00;\nC 0: Amont 12:01:00 12:01:00; Bourg 24:00:00 24:00:00;\n", ""},
	{"a record that begins with a stop line has no name", "\t07:00, 07:05, Amont\n\t08:00, -, Bourg\n.\n\n",
	 " 0: Amont 07:05:00 07:05:00; Bourg 08:00:00 08:00:00;\n", ""},
	{"a second train line inside a record, and an entry line after stops, start trains",
	 "Train: A\nEnter: 07:00, Amont\n\t07:10, 07:11, Bourg\nTrain: B\nEnter: 07:20, Bourg\n\t07:40, 07:41, Cluses\n"
	 "Enter: 08:00, Cluses\n\t08:30, -, Bourg\n.\n\n",
	 "A 0: Amont 07:00:00 07:00:00; Bourg 07:10:00 07:10:00;\nB 0: Bourg 07:20:00 07:20:00; Cluses 07:40:00 07:40:00;\n"
	 "B 1: Cluses 08:00:00 08:00:00; Bourg 08:30:00 08:30:00;\n", ""},
	{"an entry line right after an entry line starts a train",
	 "Train: A\nEnter: 07:00, Amont\nEnter: 08:00, Bourg\n\t08:30, -, Cluses\n.\n",
	 "A 0: Bourg 08:00:00 08:00:00; Cluses 08:30:00 08:30:00;\n",
	 "# Left out 1 record with fewer than two stops or without a time at the first or last stop\n"},
	{"a last line without a line feed is read", "Train: A\nEnter: 07:00, Amont\n\t08:00, -, Bourg",
	 "A 0: Amont 07:00:00 07:00:00; Bourg 08:00:00 08:00:00;\n", ""},
	{"a record without a last stop ends at its last stop line", "Train: A\nEnter: 07:00, Amont\n\t07:10, 07:12, Bourg\n.\n\n",
	 "A 0: Amont 07:00:00 07:00:00; Bourg 07:10:00 07:10:00;\n", ""},
	{"a stop between without times, or with one", "Train: A\nEnter: 07:00, Amont\n\t, , Bourg\n\t07:30, 7h35, Cluses\n\t08:00, -, Amont\n.\n",
	 "A 0: Amont 07:00:00 07:00:00; Bourg  ; Cluses 07:30:00 07:30:00; Amont 08:00:00 08:00:00;\n", ""},
	{"records with one stop, no end time or no stops are left out and counted",
	 ".\n\nTrain: A\nEnter: 07:00, Amont\n.\nTrain: B\nEnter: , Amont\n\t08:00, -, Bourg\n.\nTrain: C\nEnter: 07:00, Amont\n\t, -, Bourg\n.\n"
	 "Train: D\nEnter: 07:00, Amont\n\t08:00, -, Bourg\n.\n",
	 "D 0: Amont 07:00:00 07:00:00; Bourg 08:00:00 08:00:00;\n",
	 "# Left out 4 records with fewer than two stops or without a time at the first or last stop\n"},
	{"a train whose name comes twice with the same stops is written once",
	 "Train: A\nEnter: 07:00, Amont\n\t08:00, -, Bourg\n.\nTrain: A\nEnter: 07:00, Amont\n\t08:00, -, Bourg\n.\n"
	 "Train: A\nEnter: 09:00, Amont\n\t10:00, -, Bourg\n.\n",
	 "A 0: Amont 07:00:00 07:00:00; Bourg 08:00:00 08:00:00;\nA 0: Amont 09:00:00 09:00:00; Bourg 10:00:00 10:00:00;\n", ""},
	{"names decoded: references, windows-1252 and UTF-8, carriage returns taken off",
	 "Train: &#201;clair\xA0\x31\r\nEnter: 07:00, Ch&acirc;teau, \"Nord\"\r\n\t08:00, -, \xC9vian\r\n.\r\n",
	 "\xC3\x89\x63lair\xC2\xA0\x31 0: Ch\xC3\xA2teau, \"Nord\" 07:00:00 07:00:00; \xC3\x89vian 08:00:00 08:00:00;\n", ""},
};

TEST_F(FeedRun, RecordShapesBecomeTrips)
{
	// The cases share one folder, so each run overwrites the harvest and replaces the feed of the
	// case before.
	for (const shape_case &c : shape_cases) {
		std::string err;
		feed files = feed_of(c.harvest, &err);
		EXPECT_EQ(trips_shown(files), c.trips) << c.what;
		EXPECT_EQ(err, c.err) << c.what;
	}
}

// The input is read in blocks of 1 MiB: lines that run over the end of
// one are read whole.
TEST_F(FeedRun, LinesAcrossReadBlocksAreReadWhole)
{
	// A record is 48 bytes and the first one, with its long name, 147. The block ends at byte
	// 1048576, which is 21842 records and 13 bytes after the first, so it cuts an "Enter" line
	// after its fourth letter.
	const std::string record = "Train: A\nEnter: 07:00, Amont\n\t08:00, -, Bourg\n.\n";
	std::string harvest = "Train: " + std::string(100, 'x') + "\nEnter: 07:00, Amont\n\t08:00, -, Bourg\n.\n";
	// The extra record's length makes sure that text goes on past the end of the block.
	while (harvest.size() < (1u << 20) + record.size())
		harvest += record;
	std::string err;
	feed files = feed_of(harvest, &err);
	// The thousands of equal trains are written once, so two trips remain. A line cut in two would
	// show as an error or as another trip.
	EXPECT_EQ(trips_shown(files), std::string(100, 'x') + " 0: Amont 07:00:00 07:00:00; Bourg 08:00:00 08:00:00;\n"
				     "A 0: Amont 07:00:00 07:00:00; Bourg 08:00:00 08:00:00;\n");
	EXPECT_EQ(err, "");
}

// A part file that another run left is not ours: the feed is written
// through the next free name.
TEST_F(FeedRun, APartFileLeftFromBeforeStaysAsItIs)
{
	write_file("feed.zip.part", std::string(100000, 'p'));
	feed files = feed_of("Train: A\nEnter: 07:00, Amont\n\t08:00, -, Bourg\n.\n");
	// The seven are agency, stops, routes, trips, stop_times, calendar_dates and feed_info.
	EXPECT_EQ(files.size(), 7u);
	EXPECT_EQ(file_bytes("feed.zip.part"), std::string(100000, 'p'));
	// The name used in place of the taken one must be gone once the feed is complete.
	EXPECT_FALSE(std::filesystem::exists("feed.zip.part1"));
}

TEST_F(FeedRun, TablesHoldWhatTheCommandLineAndStationsGive)
{
	write_file("h.skedl", "Train: A\nEnter: 07:00, Amont\n\t07:40, -, Ch&#226;teau, \"Nord\"\n.\n"
			      "Train: B\nEnter: 09:00, Ch&#226;teau, \"Nord\"\n\t09:40, -, Amont\n.\n");
	auto args = feed_args({"h.skedl"});
	// This must come before the insert below, which moves every place by four.
	args[5] = "Rail, \"Nord\"";
	// With the date from feed_args() there are three, out of order and one of them twice. The feed
	// must hold two, sorted, and take its start and end from the first and the last. 20280229 is a
	// real date, as 2028 is a leap year.
	args.insert(args.begin(), {"-d", "20280229", "-d", "20270105"});
	ASSERT_EQ(run(args).status, 0);
	feed files = read_zip(file_bytes("feed.zip"));
	EXPECT_TRUE(rule_breaks(files).empty());
	EXPECT_EQ(files["agency.txt"], "agency_id,agency_name,agency_url,agency_timezone\n"
				       "agency,\"Rail, \"\"Nord\"\"\",https://rail.example,Europe/Paris\n");
	// Stations without a train are left out, and the others keep their numbers: S4 follows S1.
	EXPECT_EQ(files["stops.txt"], "stop_id,stop_name,stop_lat,stop_lon\nS1,Amont,45.1,5.2\n"
				      "S4,\"Ch\xC3\xA2teau, \"\"Nord\"\"\",46,6\n");
	// Both trains share one route, named after the ends of the first; the second runs it the other
	// way, as direction 1 in the trips.
	EXPECT_EQ(files["routes.txt"], "route_id,agency_id,route_short_name,route_long_name,route_type\n"
				       "R1,agency,,\"Amont - Ch\xC3\xA2teau, \"\"Nord\"\"\",2\n");
	EXPECT_EQ(files["trips.txt"], "route_id,service_id,trip_id,trip_short_name,direction_id\n"
				      "R1,service,T1,A,0\nR1,service,T2,B,1\n");
	EXPECT_EQ(files["calendar_dates.txt"], "service_id,date,exception_type\nservice,20270105,1\nservice,20280229,1\n");
	EXPECT_EQ(files["feed_info.txt"], "feed_publisher_name,feed_publisher_url,feed_lang,feed_start_date,feed_end_date\n"
					  "\"Rail, \"\"Nord\"\"\",https://rail.example,mul,20270105,20280229\n");
}

// The file may begin with a byte order mark, end its lines with carriage
// returns and put blanks beside its header names and numbers.
TEST_F(FeedRun, StationIdsComeFromTheFileWhenItHasThem)
{
	// The columns are found by their names, so they may stand in any order: lon comes before lat
	// here, yet stops.txt has lat first.
	write_file("stations.csv", "\xEF\xBB\xBFid, lon, name, lat\r\nAMT, 5.2,Amont,45.1 \r\nBRG,5.3,Bourg,\t45.2\r\n");
	feed files = feed_of("Train: A\nEnter: 07:00, Amont\n\t07:40, -, Bourg\n.\n");
	EXPECT_EQ(files["stops.txt"], "stop_id,stop_name,stop_lat,stop_lon\nAMT,Amont,45.1,5.2\nBRG,Bourg,45.2,5.3\n");
}

// The output may depend on nothing but the input, so the time of the run must not get into the
// zip.
TEST_F(FeedRun, SameInputSameBytes)
{
	write_file("h.skedl", "Train: A\nEnter: 07:00, Amont\n\t07:40, -, Bourg\n.\nTrain: B\nEnter: 08:00, Cluses\n\t08:40, -, Amont\n.\n");
	ASSERT_EQ(run(feed_args({"h.skedl"})).status, 0);
	std::string first = file_bytes("feed.zip");
	// Moving the first feed away makes the second run write a new file, not one that could be left
	// from before.
	std::filesystem::rename("feed.zip", "first.zip");
	ASSERT_EQ(run(feed_args({"h.skedl"})).status, 0);
	EXPECT_EQ(file_bytes("feed.zip"), first);
	// In a zip's first local header the time and date stand at offset 10, two bytes each, low byte
	// first. The date 0x0021 is year 0 counted from 1980, month 1 and day 1.
	EXPECT_EQ(read_zip(first).size(), 7u);
	// Every entry bears 1 January 1980, 00:00.
	EXPECT_EQ(first.substr(10, 4), std::string("\0\0\x21\0", 4));
	EXPECT_FALSE(std::filesystem::exists("feed.zip.part"));
}

// Four calls are at two unknown stations. Each name is reported once, in the order in which the
// trains first call there, and the feed of an earlier run stays as it was.
TEST_F(FeedRun, MissingStationsAreNamedOnceAndNoFeedIsWritten)
{
	write_file("feed.zip", "an older feed");
	write_file("h.skedl", "Train: A\nEnter: 07:00, Amont\n\t07:10, 07:11, Nowhere\n\t07:40, -, Elsewhere\n.\n"
			      "Train: B\nEnter: 08:00, Elsewhere\n\t08:40, -, Nowhere\n.\n");
	run_result r = run(feed_args({"h.skedl"}));
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, "stations.csv: no line for the station 'Nowhere'\nstations.csv: no line for the station 'Elsewhere'\n");
	EXPECT_EQ(file_bytes("feed.zip"), "an older feed");
}

TEST_F(FeedRun, BadLineIsNamedWithItsFileAndLine)
{
	write_file("h.skedl", "#!skedl\nTrain: A\nEnter 07:00 Amont\n\t07:40, -, Bourg\n.\n");
	run_result r = run(feed_args({"h.skedl"}));
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err, "h.skedl:3: not a line of schedule text\n");
	EXPECT_FALSE(std::filesystem::exists("feed.zip"));
}

TEST_F(FeedRun, NothingToWriteIsAFailure)
{
	// The single record has no stops, so the input is readable but gives no trip.
	write_file("h.skedl", "#!skedl\n.\n\n");
	run_result r = run(feed_args({"h.skedl"}));
	EXPECT_EQ(r.status, 1);
	EXPECT_NE(r.err.find("no train to write"), std::string::npos) << r.err;
	EXPECT_FALSE(std::filesystem::exists("feed.zip"));
}

TEST_F(FeedRun, UnreadableInputsAreReported)
{
	write_file("h.skedl", "Train: A\nEnter: 07:00, Amont\n\t07:40, -, Bourg\n.\n");
	// One good file does not make up for one that cannot be read: the run must fail as a whole.
	run_result r = run(feed_args({"h.skedl", "absent.skedl"}));
	EXPECT_EQ(r.status, 1);
	// rfind() with position 0 looks only at the start, so this checks how the message begins and
	// leaves the reason after the file name open.
	EXPECT_EQ(r.err.rfind("absent.skedl: ", 0), 0u) << r.err;
	// The files after one that cannot be read are read, and their
	// faults named too.
	write_file("bad.skedl", "Enter 07:00 Amont\n");
	r = run(feed_args({"absent.skedl", "bad.skedl"}));
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err.rfind("absent.skedl: ", 0), 0u) << r.err;
	// The line feed in front makes sure that this message starts a line of its own, after the one
	// for the absent file.
	EXPECT_NE(r.err.find("\nbad.skedl:1: not a line of schedule text\n"), std::string::npos) << r.err;
	std::filesystem::remove("stations.csv");
	r = run(feed_args({"h.skedl"}));
	EXPECT_EQ(r.status, 1);
	EXPECT_EQ(r.err.rfind("stations.csv: ", 0), 0u) << r.err;
	EXPECT_FALSE(std::filesystem::exists("feed.zip"));
}

// `file` is the whole text of stations.csv and `err` the whole error output for it.
struct stations_case {
	const char *file;
	const char *err;
};

// Reading goes on after a bad line, so one run names every fault, in the order of the lines. The
// limits belong to the range: North at 90,180 and South at -90,-180 bring no message, while 91
// does. "5." is refused, as a point needs digits after it. A repeated id and a repeated name are
// separate faults, and an id column that is present must be filled on each line.
const stations_case stations_cases[] = {
	{"", "stations.csv:1: the file is empty: it needs the header name,lat,lon\n"},
	{"name,lat\nAmont,45\n", "stations.csv:1: the header must name the columns name, lat and lon\n"},
	{"name,lat,lon\nAmont,45\nBourg,45,5,6\n",
	 "stations.csv:2: the line has not as many fields as the header\n"
	 "stations.csv:3: the line has not as many fields as the header\n"},
	{"name,lat,lon\nAmont,,5\nBourg,91,5\nCluses,45,5.\n\"X,1,2\nNorth,90,180\nSouth,-90,-180\n",
	 "stations.csv:2: lat must be decimal degrees from -90 to 90, lon from -180 to 180, for 'Amont'\n"
	 "stations.csv:3: lat must be decimal degrees from -90 to 90, lon from -180 to 180, for 'Bourg'\n"
	 "stations.csv:4: lat must be decimal degrees from -90 to 90, lon from -180 to 180, for 'Cluses'\n"
	 "stations.csv:5: a quoted field is not closed where it should be\n"},
	{"name,lat,lon,id\nAmont,45,5,A\nBourg,45,5,A\nAmont,46,6,B\n,45,5,C\nCluses,45,5,\n",
	 "stations.csv:3: a second station has the id 'A'\nstations.csv:4: a second line names the station 'Amont'\n"
	 "stations.csv:5: a station needs a name without control characters\n"
	 "stations.csv:6: no id without control characters for 'Cluses'\n"},
};

TEST_F(FeedRun, FaultsOfTheStationsFileAreNamedWithTheirLine)
{
	// The harvest is good, so a failure can come only from the stations file. Bourg is absent from
	// some of the files, but no message about that is expected beside the faults.
	write_file("h.skedl", "Train: A\nEnter: 07:00, Amont\n\t07:40, -, Bourg\n.\n");
	for (const stations_case &c : stations_cases) {
		write_file("stations.csv", c.file);
		run_result r = run(feed_args({"h.skedl"}));
		EXPECT_EQ(r.status, 1) << c.file;
		EXPECT_EQ(r.err, c.err) << c.file;
		EXPECT_FALSE(std::filesystem::exists("feed.zip"));
	}
}

TEST_F(FeedRun, WrongOrMissingOptionsGiveTheUsage)
{
	write_file("h.skedl", "Train: A\nEnter: 07:00, Amont\n\t07:40, -, Bourg\n.\n");
	// `at` is a place in feed_args(): an odd one changes a value, an even one the option's name.
	auto with = [](size_t at, const char *value) {
		auto args = feed_args({"h.skedl"});
		args[at] = value;
		return args;
	};
	// Takes out an option with its value, so `at` must be even.
	auto without = [](size_t at) {
		auto args = feed_args({"h.skedl"});
		args.erase(args.begin() + at, args.begin() + at + 2);
		return args;
	};
	// After the missing options come dates that are not real or not eight digits, such as 30
	// February, month 13 and day 00. Then come an empty agency, URLs without a scheme or host or
	// with a blank, malformed time zones, an empty output name and unknown options. The last two
	// runs give -s twice, though only -d may be repeated, and end at an -o without a value.
	const std::vector<std::string> runs[] = {
		without(2), without(0), without(4), without(6), without(8), without(10),
		with(3, "20270230"), with(3, "2027010"), with(3, "2027-01-05"), with(3, "20271301"), with(3, "20270100"),
		with(5, ""), with(7, "rail.example"), with(7, "http://"), with(7, "http://a b"), with(9, "Europe//Paris"),
		with(9, "../etc"), with(9, ""), with(11, ""), with(0, "-x"), with(2, "-dd"),
		{"-s", "stations.csv", "-s", "stations.csv", "-d", "20270105", "-a", "A", "-u", "http://a", "-z", "UTC", "-o", "f.zip"},
		{"-s", "stations.csv", "-d", "20270105", "-a", "A", "-u", "http://a", "-z", "UTC", "-o"},
	};
	for (const auto &args : runs) {
		run_result r = run(args);
		// Status 2 keeps a wrong command line apart from bad input, and the usage must be the only
		// output.
		EXPECT_EQ(r.status, 2);
		EXPECT_EQ(r.err, "usage: skedlgtfs -s STATIONS.csv -d YYYYMMDD [-d YYYYMMDD]... -a AGENCY -u URL -z TIMEZONE "
				 "-o FEED.zip [FILE]...\n");
	}
	EXPECT_FALSE(std::filesystem::exists("feed.zip"));
}

} // namespace
