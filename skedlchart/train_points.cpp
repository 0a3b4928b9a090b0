/*
 * Builds a train's points in two passes. The first keeps the stops on the line and copies a lone
 * time to the other side, so that a point has both times or neither; the second tests the arrival
 * alone to find stretches without times, which share_out fills.
 */
#include "skedlchart/train_points.h"

namespace {

// Gives the points from `first` to `last` (both without times) times
// between `before` and `after`, either of which may be no_time.
void share_out(std::vector<train_point> &points, size_t first, size_t last, int before, int after)
{
	// At either end of the train one side is missing and the stretch takes the other side's time.
	// Both cannot be missing, since train_points returns early when no point has a time.
	if (before == no_time)
		before = after;
	if (after == no_time)
		after = before;
	// Three points make four steps: between 600 and 620 they get 605, 610 and 615.
	long long steps = static_cast<long long>(last - first) + 2;
	for (size_t i = first; i <= last; i++) {
		long long k = static_cast<long long>(i - first) + 1;
		int t = static_cast<int>(before + (static_cast<long long>(after) - before) * k / steps);
		points[i].arrival = points[i].departure = t;
	}
}

} // namespace

std::vector<train_point> train_points(const train_harvest &h, const train_run &t, const chart_line &line)
{
	std::vector<train_point> points;
	const train_stop *stops = stops_of(h, t);
	bool any_time = false;
	for (size_t i = 0; i < t.stop_count; i++) {
		const train_stop &s = stops[i];
		int place = line.position[s.station];
		if (place < 0)
			continue;
		train_point p{place, s.arrival, s.departure};
		if (p.arrival == no_time)
			p.arrival = p.departure;
		if (p.departure == no_time)
			p.departure = p.arrival;
		any_time = any_time || p.arrival != no_time;
		points.push_back(p);
	}
	if (!any_time)
		return {};
	for (size_t i = 0; i < points.size(); i++) {
		if (points[i].arrival != no_time)
			continue;
		size_t last = i;
		while (last + 1 < points.size() && points[last + 1].arrival == no_time)
			last++;
		int before = i > 0 ? points[i - 1].departure : no_time;
		int after = last + 1 < points.size() ? points[last + 1].arrival : no_time;
		share_out(points, i, last, before, after);
		i = last;
	}
	return points;
}
