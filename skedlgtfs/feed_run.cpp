#include "skedlgtfs/feed_run.h"

#include "common/files/binary_streams.h"
#include "common/reports/report.h"
#include "common/text/name_text.h"
#include "skedlgtfs/feed_input.h"
#include "skedlgtfs/feed_options.h"

#include <cstdio>
#include <memory>

namespace {

// What the command line gives the tables, the agency's name decoded like
// the harvest's names (a Windows command line comes in its code page).
feed_settings settings_of(const feed_options &o)
{
	return feed_settings{report_shown_name(o.stations), decode_name(o.agency), o.url, o.timezone, o.dates};
}

// Reads every input; false when one of them could not be read whole or
// held a line that is not schedule text.
bool read_harvest(int argc, char **argv, int first_file, feed_harvest &h)
{
	bool all_read = true;
	if (first_file == argc)
		all_read = read_schedule_file(h, "-");
	for (int i = first_file; i < argc; i++)
		all_read = read_schedule_file(h, argv[i]) && all_read;
	return all_read && h.bad_lines == 0;
}

void report_summary(const feed_summary &s)
{
	if (s.left_out > 0)
		fprintf(stderr, "# Left out %ld record%s with fewer than two stops or without a time at the first or last stop\n",
			s.left_out, s.left_out == 1 ? "" : "s");
}

} // namespace

int run_skedlgtfs(int argc, char **argv)
{
	use_binary_standard_input();
	feed_options options;
	if (!read_feed_options(argc, argv, options) || decode_name(options.agency).empty()) {
		fputs(skedlgtfs_usage, stderr);
		return 2;
	}
	std::string stations_text;
	station_list stations;
	std::string shown_stations = report_shown_name(options.stations);
	bool stations_read = read_stations_file(options.stations, stations_text) &&
			     read_stations_text(stations_text, shown_stations.c_str(), stations);
	auto h = std::make_unique<feed_harvest>();
	bool harvest_read = read_harvest(argc, argv, options.first_file, *h);
	if (!stations_read || !harvest_read)
		return 1;
	std::vector<feed_table> tables;
	feed_summary summary;
	int built = build_feed_tables(*h, stations, settings_of(options), tables, summary);
	report_summary(summary);
	if (!built)
		return 1;
	if (summary.trips == 0) {
		fputs("skedlgtfs: no train to write, so no feed is written\n", stderr);
		return 1;
	}
	return write_feed_file(options.output, tables) ? 0 : 1;
}
