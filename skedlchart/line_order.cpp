#include "skedlchart/line_order.h"

#include "skedlchart/line_fill.h"

#include <algorithm>
#include <climits>

namespace {

// How a train's stop order meets the chain: how many of its calls are
// on it, the first and last of them, and whether the places rise (1) or
// fall (-1) along the order. A train whose order the chain already
// crosses (a train that calls at the first two stations twice) is broken
// and no longer asked.
struct order_on_chain {
	int calls = 0;
	int first_index = 0, last_index = 0;
	int direction = 0;
	bool broken = false;
};

// A chain being grown at both ends: the place of each station, which may
// go below zero at the top end.
struct line_chain {
	std::vector<int> place; // per station; unset for those off the chain
	int top = 0, bottom = 0;
	std::vector<int> top_to_bottom_reversed_top; // stations added at the top, newest last
	std::vector<int> bottom_side;                // stations added at the bottom, oldest first
	std::vector<order_on_chain> orders;
	// A station that a train refused at one end stays refused there as
	// long as that train is asked: the train's calls on the chain only
	// spread as the chain grows, and its direction stays. So a refusal
	// is noted with the train (per station and end: the train, or
	// no_order) and lifted only when the train breaks, which keeps the
	// growth linear in the harvest.
	std::vector<int> refused_by[2];
	std::vector<std::vector<int>> refusals; // per order: station * 2 + end
};

constexpr int off_chain = INT32_MIN;
constexpr int no_order = -1;

// The train that keeps `station` from standing beyond the bottom end (or
// the top end) of the chain, or no_order when every train agrees: a
// train's call there must come after all its calls on the chain, or
// before all of them, as its direction says. The chain's stations stand
// in order in every train already, so this is all there is to ask. A
// train that calls at the station more than once (out and back along a
// spur) cannot say where it stands and is not asked; placing the station
// breaks that train.
int refusing_order(const line_graph &g, const line_chain &c, int station, bool at_bottom)
{
	const std::vector<station_call> &calls = g.station_calls[station];
	for (size_t i = 0; i < calls.size(); i++) {
		int order = calls[i].order;
		const order_on_chain &o = c.orders[order];
		bool calls_again = i + 1 < calls.size() && calls[i + 1].order == order;
		while (i + 1 < calls.size() && calls[i + 1].order == order)
			i++;
		if (o.broken || calls_again || o.calls < 2)
			continue;
		bool after_all = calls[i].index > o.last_index, before_all = calls[i].index < o.first_index;
		bool rising = o.direction > 0;
		if (!(at_bottom == rising ? after_all : before_all))
			return order;
	}
	return no_order;
}

// Train `order` is no longer asked: the stations it refused may be tried
// again.
void break_order(line_chain &c, int order)
{
	c.orders[order].broken = true;
	for (int refusal : c.refusals[order])
		c.refused_by[refusal % 2][refusal / 2] = no_order;
	std::vector<int>().swap(c.refusals[order]);
}

// Whether `station` may stand beyond the chosen end, asking the trains
// only when no train that is still asked refused it there before.
bool station_fits(const line_graph &g, line_chain &c, int station, bool at_bottom)
{
	int &refused = c.refused_by[at_bottom][station];
	if (refused != no_order)
		return false;
	refused = refusing_order(g, c, station, at_bottom);
	if (refused == no_order)
		return true;
	c.refusals[refused].push_back(station * 2 + at_bottom);
	return false;
}

// Puts `station` beyond the chain's bottom end or its top end (the first
// one at place 0), and follows each train that calls there.
void put_on_chain(const line_graph &g, line_chain &c, int station, bool at_bottom)
{
	int place = 0;
	if (c.bottom_side.empty() && c.top_to_bottom_reversed_top.empty()) {
		c.top_to_bottom_reversed_top.push_back(station);
	} else if (at_bottom) {
		place = ++c.bottom;
		c.bottom_side.push_back(station);
	} else {
		place = --c.top;
		c.top_to_bottom_reversed_top.push_back(station);
	}
	c.place[station] = place;
	for (const station_call &k : g.station_calls[station]) {
		order_on_chain &o = c.orders[k.order];
		if (o.broken)
			continue;
		if (o.calls == 0) {
			o.first_index = o.last_index = k.index;
		} else {
			// The call at the chain's station that the order met before.
			int other = g.orders[k.order][k.index < o.first_index ? o.first_index : o.last_index];
			int step = (k.index > o.last_index) == (place > c.place[other]) ? 1 : -1;
			if (c.place[other] == place || (o.direction != 0 && step != o.direction)) {
				break_order(c, k.order);
				continue;
			}
			o.direction = step;
			o.first_index = std::min(o.first_index, k.index);
			o.last_index = std::max(o.last_index, k.index);
		}
		o.calls++;
	}
}

// Grows the chain by one station at one end: the neighbour of the end
// station along the link with the most trains (the first met of equals)
// whose orders agree. False when there is none.
bool grow_at(const line_graph &g, line_chain &c, bool at_bottom)
{
	int end = at_bottom ? c.bottom_side.back() : c.top_to_bottom_reversed_top.back();
	std::vector<int> candidates;
	for (int l : g.station_links[end]) {
		int other = g.links[l].a == end ? g.links[l].b : g.links[l].a;
		if (c.place[other] == off_chain)
			candidates.push_back(l);
	}
	std::stable_sort(candidates.begin(), candidates.end(),
		[&](int x, int y) { return g.links[x].trains > g.links[y].trains; });
	for (int l : candidates) {
		int other = g.links[l].a == end ? g.links[l].b : g.links[l].a;
		if (station_fits(g, c, other, at_bottom)) {
			put_on_chain(g, c, other, at_bottom);
			return true;
		}
	}
	return false;
}

std::vector<int> stations_of_chain(const line_chain &c)
{
	std::vector<int> stations(c.top_to_bottom_reversed_top.rbegin(), c.top_to_bottom_reversed_top.rend());
	stations.insert(stations.end(), c.bottom_side.begin(), c.bottom_side.end());
	return stations;
}

std::vector<int> grow_chain(const line_graph &g, size_t station_count, const station_link &seed)
{
	line_chain c;
	c.place.assign(station_count, off_chain);
	c.orders.resize(g.orders.size());
	c.refused_by[0].assign(station_count, no_order);
	c.refused_by[1].assign(station_count, no_order);
	c.refusals.resize(g.orders.size());
	put_on_chain(g, c, seed.a, false);
	put_on_chain(g, c, seed.b, true);
	// An end that found no station to grow by stays as it is: the orders
	// only grow stricter as the other end grows.
	bool bottom_grows = true, top_grows = true;
	while (bottom_grows || top_grows) {
		bottom_grows = bottom_grows && grow_at(g, c, true);
		top_grows = top_grows && grow_at(g, c, false);
	}
	return stations_of_chain(c);
}

chart_line line_of(size_t station_count, std::vector<int> stations)
{
	chart_line line;
	line.stations = std::move(stations);
	line.position.assign(station_count, -1);
	number_places(line);
	return line;
}

// Turns the line over when the first train on it runs upwards.
void first_train_downwards(const line_graph &g, chart_line &line)
{
	for (size_t k = 0; k < g.orders.size(); k++) {
		order_view order = g.orders[k];
		int first = -1, last = -1, count = 0;
		for (int s : order) {
			if (line.position[s] < 0)
				continue;
			if (first < 0)
				first = line.position[s];
			last = line.position[s];
			count++;
		}
		if (count < 2 || first == last)
			continue;
		if (first > last) {
			std::reverse(line.stations.begin(), line.stations.end());
			number_places(line);
		}
		return;
	}
}

} // namespace

chart_line line_most_trains_share(const train_harvest &h)
{
	line_graph g = graph_of(h);
	if (g.links.empty())
		return line_of(h.stations.names.size(), {});
	size_t busiest = 0;
	for (size_t l = 1; l < g.links.size(); l++)
		if (g.links[l].trains > g.links[busiest].trains)
			busiest = l;
	chart_line line = line_of(h.stations.names.size(), grow_chain(g, h.stations.names.size(), g.links[busiest]));
	fill_in_line(g, line);
	first_train_downwards(g, line);
	return line;
}

bool line_between(const train_harvest &h, int from, int to, chart_line *line)
{
	line_graph g = graph_of(h);
	if (from == to)
		return false;
	std::vector<int> came_from(h.stations.names.size(), -1);
	std::vector<int> queue{from};
	came_from[from] = from;
	for (size_t next = 0; next < queue.size() && came_from[to] < 0; next++) {
		int s = queue[next];
		for (int l : g.station_links[s]) {
			int other = g.links[l].a == s ? g.links[l].b : g.links[l].a;
			if (came_from[other] < 0) {
				came_from[other] = s;
				queue.push_back(other);
			}
		}
	}
	if (came_from[to] < 0)
		return false;
	std::vector<int> path;
	for (int s = to; s != from; s = came_from[s])
		path.push_back(s);
	path.push_back(from);
	std::reverse(path.begin(), path.end());
	*line = line_of(h.stations.names.size(), std::move(path));
	fill_in_line(g, *line);
	return true;
}

int stations_on_line(const train_harvest &h, const train_run &t, const chart_line &line)
{
	std::vector<int> seen;
	const train_stop *stops = stops_of(h, t);
	for (size_t i = 0; i < t.stop_count; i++)
		if (line.position[stops[i].station] >= 0)
			seen.push_back(stops[i].station);
	std::sort(seen.begin(), seen.end());
	return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
}
