// The tables of the feed, as the text of each file, from the harvest,
// the stations and what the command line gives.
#pragma once
#include "skedlgtfs/feed_harvest.h"
#include "skedlgtfs/stations_file.h"

#include <string>
#include <vector>

struct feed_settings {
	std::string stations_file_name; // for messages
	std::string agency_name; // UTF-8
	std::string agency_url;
	std::string agency_timezone;
	std::vector<std::string> dates; // YYYYMMDD, ascending, each once
};

struct feed_table {
	const char *file_name; // "agency.txt" and so on
	std::string text;
};

// What building the tables found.
struct feed_summary {
	long left_out = 0; // records with fewer than two stops or without an end time
	long repeated = 0; // trains written once though their record came twice
	long trips = 0;
	long missing_stations = 0; // each named on standard error
};

// Builds the seven tables of the feed in `tables`. Each station that the
// trips call at and `stations` lacks is named on standard error, once;
// false then, with `tables` empty.
bool build_feed_tables(const feed_harvest &h, const station_list &stations, const feed_settings &settings,
		      std::vector<feed_table> &tables, feed_summary &summary);

// "HH:MM:SS" for `minutes` after the midnight of the service day; the
// hours go on past 24 for a time after midnight.
std::string feed_time_text(int minutes);
