// The command line of skedlgtfs.
#pragma once
#include <string>
#include <vector>

constexpr char skedlgtfs_usage[] =
	"usage: skedlgtfs -s STATIONS.csv -d YYYYMMDD [-d YYYYMMDD]... -a AGENCY -u URL -z TIMEZONE -o FEED.zip [FILE]...\n";

struct feed_options {
	const char *stations = nullptr;
	std::vector<std::string> dates; // ascending, each once
	const char *agency = nullptr;
	const char *url = nullptr;
	const char *timezone = nullptr;
	const char *output = nullptr;
	int first_file = 0; // index into argv of the first input file
};

// Reads the options. False when one is wrong, repeated (but -d) or missing:
// a date that is not a day of the calendar, a URL that is not http or
// https, a timezone that is not a name of the tz database's form.
bool read_feed_options(int argc, char **argv, feed_options &out);

// Whether `text` is YYYYMMDD, a day of the calendar.
bool is_service_date(const char *text);
