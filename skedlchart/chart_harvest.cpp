#include "skedlchart/chart_harvest.h"

#include "common/text/name_text.h"
#include "skedlchart/chart_svg.h"
#include "skedlchart/line_order.h"
#include "skedlchart/spacing.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The station of a name as shown, or as it stands in schedule text.
int station_named(const train_harvest &h, std::string_view name)
{
	auto found = h.stations.decoded_index.find(std::string(name));
	if (found == h.stations.decoded_index.end())
		found = h.stations.decoded_index.find(decode_name(name));
	return found == h.stations.decoded_index.end() ? -1 : found->second;
}

// The line of -e FROM,TO. A station's name may hold a comma, so each
// comma is tried in turn until both sides name stations.
bool line_of_ends(const train_harvest &h, std::string_view ends, chart_line *line)
{
	for (size_t comma = ends.find(','); comma != std::string_view::npos; comma = ends.find(',', comma + 1)) {
		int from = station_named(h, ends.substr(0, comma));
		int to = station_named(h, ends.substr(comma + 1));
		if (from >= 0 && to >= 0)
			return line_between(h, from, to, line);
	}
	return false;
}

// Whether train `t` has stops off the line before its first stop on the
// line and after its last; each station off the line that it calls at is
// marked in `left_out`.
void runs_on(const train_harvest &h, const train_run &t, const chart_line &line, std::vector<char> &left_out, char *before,
	char *after)
{
	const train_stop *stops = stops_of(h, t);
	size_t first = t.stop_count, last = 0;
	for (size_t i = 0; i < t.stop_count; i++) {
		if (line.position[stops[i].station] < 0) {
			left_out[stops[i].station] = 1;
			continue;
		}
		first = std::min(first, i);
		last = i;
	}
	*before = first > 0 && first < t.stop_count;
	*after = first < t.stop_count && last + 1 < t.stop_count;
}

shown_trains trains_on(const train_harvest &h, const chart_line &line, const service_day &day, chart_counts &counts)
{
	shown_trains shown;
	shown.first_point.push_back(0);
	shown.points.reserve(h.stops.size());
	std::vector<char> left_out(h.stations.names.size(), 0);
	std::vector<std::string_view> names;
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
		char before = 0, after = 0;
		runs_on(h, t, line, left_out, &before, &after);
		counts.runs_on_beyond += before || after;
		shown.runs_on_before.push_back(before);
		shown.runs_on_after.push_back(after);
		shown.trains.push_back(static_cast<int>(i));
		shown.shift.push_back(service_shift(h, t, day));
		shown.points.insert(shown.points.end(), points.begin(), points.end());
		shown.first_point.push_back(shown.points.size());
		names.push_back(t.name);
	}
	counts.stations_left_out = static_cast<int>(std::count(left_out.begin(), left_out.end(), 1));
	shown.kinds = kinds_of(names);
	return shown;
}

// The service day of the options: its start from -b or the quietest hour,
// and the window of -w. Returns 0, and says so, when -w is no window.
bool day_of(const train_harvest &h, const chart_options &options, service_day *day)
{
	day->start = quietest_hour(h);
	if (options.begin != nullptr)
		read_day_time(options.begin, &day->start);
	if (options.window != nullptr && !read_window(options.window, day)) {
		fprintf(stderr, "skedlchart: -w %s is not a window of the day\n", options.window);
		return false;
	}
	return true;
}

} // namespace

bool chart_harvest(FILE *file, const train_harvest &h, const chart_options &options)
{
	service_day day;
	if (!day_of(h, options, &day))
		return false;
	chart_line line;
	if (options.ends != nullptr) {
		if (!line_of_ends(h, options.ends, &line)) {
			fprintf(stderr, "skedlchart: no train links the stations of -e %s\n", options.ends);
			return false;
		}
	} else {
		line = line_most_trains_share(h);
	}
	chart_counts counts{0, h.records_without_times, h.lines_skipped, h.files_unread};
	shown_trains shown = trains_on(h, line, day, counts);
	std::vector<long long> heights = station_heights(h, line, options.equal_spacing);
	draw_chart(file, h, line, heights, shown, counts, day);
	return true;
}
