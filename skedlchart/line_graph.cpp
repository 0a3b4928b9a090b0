/*
 * Turns the trains that have a time into station sequences, and these into links between
 * neighbouring stations. Each sequence is appended to one shared block, then walked to note its
 * calls and count its links. Trains are numbered by their sequence, not by their place in the
 * harvest.
 */
#include "skedlchart/line_graph.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace {

// The smaller station goes in the upper half, so 5 to 2 and 2 to 5 share one key.
uint64_t link_key(int a, int b)
{
	return (uint64_t(uint32_t(std::min(a, b))) << 32) | uint32_t(std::max(a, b));
}

// Counts train `order` on the link between `a` and `b`, once.
void add_link(line_graph &g, std::unordered_map<uint64_t, int> &index, int a, int b, int order)
{
	uint64_t key = link_key(a, b);
	auto [found, added] = index.try_emplace(key, static_cast<int>(g.links.size()));
	if (added) {
		g.links.push_back({a, b, 0});
		g.last_order.push_back(-1);
		g.station_links[a].push_back(found->second);
		g.station_links[b].push_back(found->second);
	}
	// A train that runs over the link again, perhaps on its way back, is not counted twice.
	if (g.last_order[found->second] != order) {
		g.last_order[found->second] = order;
		g.links[found->second].trains++;
	}
}

} // namespace

line_graph graph_of(const train_harvest &h)
{
	line_graph g;
	g.station_links.resize(h.stations.names.size());
	g.station_calls.resize(h.stations.names.size());
	std::unordered_map<uint64_t, int> index;
	for (const train_run &t : h.trains) {
		if (!t.has_time)
			continue;
		int order = static_cast<int>(g.orders.size());
		std::vector<int> &stations = g.orders.stations;
		size_t first = stations.size();
		const train_stop *stops = stops_of(h, t);
		// The size test keeps a train's first stop from being compared with the previous train's
		// last.
		for (size_t i = 0; i < t.stop_count; i++)
			if (stations.size() == first || stations.back() != stops[i].station)
				stations.push_back(stops[i].station);
		for (size_t i = first; i < stations.size(); i++) {
			g.station_calls[stations[i]].push_back({order, static_cast<int>(i - first)});
			if (i > first)
				add_link(g, index, stations[i - 1], stations[i], order);
		}
		g.orders.start.push_back(stations.size());
	}
	return g;
}
