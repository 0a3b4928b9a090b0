/*
 * Turns running times into pixel heights. The quickest run over each gap between neighbouring
 * stations is scaled to a room with a lower limit, and the rooms are summed from the top; equal
 * spacing never looks at the trains.
 */
#include "skedlchart/spacing.h"

#include <algorithm>
#include <cstdlib>

namespace {

int leaving_time(const train_stop &s)
{
	return s.departure != no_time ? s.departure : s.arrival;
}

int reaching_time(const train_stop &s)
{
	return s.arrival != no_time ? s.arrival : s.departure;
}

} // namespace

std::vector<int> shortest_running_times(const train_harvest &h, const chart_line &line)
{
	// For an empty line, size() - 1 would wrap round to a huge count.
	std::vector<int> shortest(line.stations.empty() ? 0 : line.stations.size() - 1, -1);
	for (const train_run &t : h.trains) {
		const train_stop *stops = stops_of(h, t);
		const train_stop *previous = nullptr;
		for (size_t i = 0; i < t.stop_count; i++) {
			const train_stop &here = stops[i];
			int place = line.position[here.station];
			if (place < 0)
				continue;
			// Stops off the line leave the previous stop in place. Both directions of travel count
			// towards the same gap, numbered by the lower place.
			if (previous != nullptr && std::abs(place - line.position[previous->station]) == 1) {
				int from = leaving_time(*previous), to = reaching_time(here);
				size_t gap = std::min(place, line.position[previous->station]);
				if (from != no_time && to != no_time && to >= from && (shortest[gap] < 0 || to - from < shortest[gap]))
					shortest[gap] = to - from;
			}
			previous = &here;
		}
	}
	return shortest;
}

std::vector<long long> station_heights(const train_harvest &h, const chart_line &line, bool equal)
{
	std::vector<long long> heights(line.stations.size(), 0);
	std::vector<int> running = equal ? std::vector<int>() : shortest_running_times(h, line);
	for (size_t i = 1; i < heights.size(); i++) {
		// An untimed gap holds -1, and the resulting -6 is lifted to 28; 10 minutes give 60.
		long long room = equal ? equal_station_room
			: std::max<long long>(least_station_room, running[i - 1] * static_cast<long long>(pixels_per_running_minute));
		heights[i] = heights[i - 1] + room;
	}
	return heights;
}
