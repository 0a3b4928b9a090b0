#include "skedlchart/chart_run.h"

#include "skedlchart/chart_svg.h"
#include "skedlchart/line_order.h"
#include "skedlchart/name_text.h"
#include "skedlchart/spacing.h"

#include <cstring>
#include <string>

namespace {

// The station of a name as shown, or as it stands in schedule text.
int station_named(const harvest &h, std::string_view name)
{
	auto found = h.station_index.find(std::string(name));
	if (found == h.station_index.end())
		found = h.station_index.find(decode_name(name));
	return found == h.station_index.end() ? -1 : found->second;
}

// The line of -e FROM,TO. A station's name may hold a comma, so each
// comma is tried in turn until both sides name stations.
int line_of_ends(const harvest &h, std::string_view ends, chart_line *line)
{
	for (size_t comma = ends.find(','); comma != std::string_view::npos; comma = ends.find(',', comma + 1)) {
		int from = station_named(h, ends.substr(0, comma));
		int to = station_named(h, ends.substr(comma + 1));
		if (from >= 0 && to >= 0)
			return line_between(h, from, to, line);
	}
	return 0;
}

shown_trains trains_on(const harvest &h, const chart_line &line, chart_counts &counts)
{
	shown_trains shown;
	shown.first_point.push_back(0);
	for (size_t i = 0; i < h.trains.size(); i++) {
		const train_run &t = h.trains[i];
		if (!t.has_time)
			continue;
		std::vector<train_point> points;
		if (stations_on_line(h, t, line) >= 2)
			points = train_points(h, t, line);
		if (points.empty()) {
			counts.other_lines++;
			continue;
		}
		shown.trains.push_back(static_cast<int>(i));
		shown.points.insert(shown.points.end(), points.begin(), points.end());
		shown.first_point.push_back(shown.points.size());
	}
	return shown;
}

} // namespace

int chart_harvest(FILE *file, const harvest &h, const chart_options &options)
{
	chart_line line;
	if (options.ends != nullptr) {
		if (!line_of_ends(h, options.ends, &line)) {
			fprintf(stderr, "skedlchart: no train links the stations of -e %s\n", options.ends);
			return 0;
		}
	} else {
		line = line_most_trains_share(h);
	}
	chart_counts counts{0, h.records_without_times, h.lines_skipped, h.files_unread};
	shown_trains shown = trains_on(h, line, counts);
	std::vector<long long> heights = station_heights(h, line, options.equal_spacing);
	draw_chart(file, h, line, heights, shown, counts);
	return 1;
}
