#include "skedlchart/line_order.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

namespace {

struct link {
	int a, b;
	int trains; // how many trains run straight between the two
};

// The trains' stop orders as station sequences (a station called twice
// in a row counts once), their links, and what meets at each station.
struct line_graph {
	std::vector<std::vector<int>> orders;
	std::vector<link> links;                     // in the order first met
	std::vector<std::vector<int>> station_links; // link indexes
	std::vector<std::vector<int>> station_trains; // order indexes, each once
};

uint64_t link_key(int a, int b)
{
	return (uint64_t(uint32_t(std::min(a, b))) << 32) | uint32_t(std::max(a, b));
}

void add_link(line_graph &g, std::unordered_map<uint64_t, int> &index, int a, int b)
{
	uint64_t key = link_key(a, b);
	auto [found, added] = index.try_emplace(key, static_cast<int>(g.links.size()));
	if (added) {
		g.links.push_back({a, b, 0});
		g.station_links[a].push_back(found->second);
		g.station_links[b].push_back(found->second);
	}
	g.links[found->second].trains++;
}

line_graph graph_of(const harvest &h)
{
	line_graph g;
	g.station_links.resize(h.station_names.size());
	g.station_trains.resize(h.station_names.size());
	std::unordered_map<uint64_t, int> index;
	std::unordered_map<uint64_t, bool> seen_link;
	for (const train_run &t : h.trains) {
		if (!t.has_time)
			continue;
		int order = static_cast<int>(g.orders.size());
		std::vector<int> stations;
		const train_stop *stops = stops_of(h, t);
		for (size_t i = 0; i < t.stop_count; i++)
			if (stations.empty() || stations.back() != stops[i].station)
				stations.push_back(stops[i].station);
		seen_link.clear();
		for (size_t i = 0; i < stations.size(); i++) {
			std::vector<int> &at = g.station_trains[stations[i]];
			if (at.empty() || at.back() != order)
				at.push_back(order);
			if (i > 0) {
				int a = stations[i - 1], b = stations[i];
				if (seen_link.emplace(link_key(a, b), true).second)
					add_link(g, index, a, b);
			}
		}
		g.orders.push_back(std::move(stations));
	}
	return g;
}

// A chain being grown at both ends: the place of each station, which may
// go below zero at the top end.
struct chain {
	std::vector<int> place; // per station; unset for those off the chain
	int top = 0, bottom = 0;
	std::vector<int> top_to_bottom_reversed_top; // stations added at the top, newest last
	std::vector<int> bottom_side;                // stations added at the bottom, oldest first
};

constexpr int off_chain = INT32_MIN;

// Whether every train that calls at `station` passes the chain's
// stations in order, in either direction, once `station` stands at
// `place`.
bool orders_agree(const line_graph &g, const chain &c, int station, int place)
{
	for (int order : g.station_trains[station]) {
		int previous = off_chain, direction = 0;
		for (int s : g.orders[order]) {
			int p = s == station ? place : c.place[s];
			if (p == off_chain)
				continue;
			if (previous != off_chain) {
				int step = p > previous ? 1 : -1;
				if (p == previous || (direction != 0 && step != direction))
					return false;
				direction = step;
			}
			previous = p;
		}
	}
	return true;
}

void put_on_chain(chain &c, int station, bool at_bottom)
{
	if (at_bottom) {
		c.place[station] = ++c.bottom;
		c.bottom_side.push_back(station);
	} else {
		c.place[station] = --c.top;
		c.top_to_bottom_reversed_top.push_back(station);
	}
}

// Grows the chain by one station at one end: the neighbour of the end
// station along the link with the most trains (the first met of equals)
// whose orders agree. False when there is none.
bool grow_at(const line_graph &g, chain &c, bool at_bottom)
{
	int end = at_bottom ? (c.bottom_side.empty() ? -1 : c.bottom_side.back())
		: (c.top_to_bottom_reversed_top.empty() ? -1 : c.top_to_bottom_reversed_top.back());
	std::vector<int> candidates;
	for (int l : g.station_links[end]) {
		int other = g.links[l].a == end ? g.links[l].b : g.links[l].a;
		if (c.place[other] == off_chain)
			candidates.push_back(l);
	}
	std::stable_sort(candidates.begin(), candidates.end(),
		[&](int x, int y) { return g.links[x].trains > g.links[y].trains; });
	int place = at_bottom ? c.bottom + 1 : c.top - 1;
	for (int l : candidates) {
		int other = g.links[l].a == end ? g.links[l].b : g.links[l].a;
		if (orders_agree(g, c, other, place)) {
			put_on_chain(c, other, at_bottom);
			return true;
		}
	}
	return false;
}

std::vector<int> stations_of_chain(const chain &c)
{
	std::vector<int> stations(c.top_to_bottom_reversed_top.rbegin(), c.top_to_bottom_reversed_top.rend());
	stations.insert(stations.end(), c.bottom_side.begin(), c.bottom_side.end());
	return stations;
}

std::vector<int> grow_chain(const line_graph &g, size_t station_count, const link &seed)
{
	chain c;
	c.place.assign(station_count, off_chain);
	c.place[seed.a] = 0;
	c.top_to_bottom_reversed_top.push_back(seed.a);
	put_on_chain(c, seed.b, true);
	bool grew = true;
	while (grew) {
		grew = grow_at(g, c, true);
		grew = grow_at(g, c, false) || grew;
	}
	return stations_of_chain(c);
}

void number_places(chart_line &line)
{
	std::fill(line.position.begin(), line.position.end(), -1);
	for (size_t i = 0; i < line.stations.size(); i++)
		line.position[line.stations[i]] = static_cast<int>(i);
}

// Puts the stations that a train calls at between two stations of the
// line between those two, next to the first, and tells whether it did.
bool fill_from(const std::vector<int> &order, chart_line &line)
{
	int last_on_line = -1;
	size_t run_start = 0;
	for (size_t i = 0; i < order.size(); i++) {
		int here = line.position[order[i]];
		if (here < 0)
			continue;
		if (last_on_line >= 0 && i > run_start && line.position[last_on_line] != here) {
			std::vector<int> run;
			for (size_t k = run_start; k < i; k++)
				if (line.position[order[k]] < 0 && std::find(run.begin(), run.end(), order[k]) == run.end())
					run.push_back(order[k]);
			int from = line.position[last_on_line];
			if (here < from)
				std::reverse(run.begin(), run.end());
			size_t at = here > from ? from + 1 : from;
			line.stations.insert(line.stations.begin() + at, run.begin(), run.end());
			number_places(line);
			return true;
		}
		last_on_line = order[i];
		run_start = i + 1;
	}
	return false;
}

void fill_in(const line_graph &g, chart_line &line)
{
	bool filled = true;
	while (filled) {
		filled = false;
		for (const std::vector<int> &order : g.orders)
			while (fill_from(order, line))
				filled = true;
	}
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
	for (const std::vector<int> &order : g.orders) {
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

chart_line line_most_trains_share(const harvest &h)
{
	line_graph g = graph_of(h);
	if (g.links.empty())
		return line_of(h.station_names.size(), {});
	size_t busiest = 0;
	for (size_t l = 1; l < g.links.size(); l++)
		if (g.links[l].trains > g.links[busiest].trains)
			busiest = l;
	chart_line line = line_of(h.station_names.size(), grow_chain(g, h.station_names.size(), g.links[busiest]));
	fill_in(g, line);
	first_train_downwards(g, line);
	return line;
}

int line_between(const harvest &h, int from, int to, chart_line *line)
{
	line_graph g = graph_of(h);
	if (from == to)
		return 0;
	std::vector<int> came_from(h.station_names.size(), -1);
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
		return 0;
	std::vector<int> path;
	for (int s = to; s != from; s = came_from[s])
		path.push_back(s);
	path.push_back(from);
	std::reverse(path.begin(), path.end());
	*line = line_of(h.station_names.size(), std::move(path));
	fill_in(g, *line);
	return 1;
}

int stations_on_line(const harvest &h, const train_run &t, const chart_line &line)
{
	std::vector<int> seen;
	const train_stop *stops = stops_of(h, t);
	for (size_t i = 0; i < t.stop_count; i++)
		if (line.position[stops[i].station] >= 0)
			seen.push_back(stops[i].station);
	std::sort(seen.begin(), seen.end());
	return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
}
