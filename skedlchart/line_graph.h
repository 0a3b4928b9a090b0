// What the line order works from: the trains' stop orders as a graph of
// stations and links. Used by the line order and its filling only.
#pragma once
#include "skedlchart/harvest.h"
#include "skedlchart/chart_line.h"

#include <vector>

struct station_link {
	int a, b;
	int trains; // how many trains run straight between the two
};

// Train `order` calls at a station as its stop number `index`.
struct station_call {
	int order, index;
};

// One train's stop order: its stations, in a run of stop_orders.
struct order_view {
	const int *first;
	size_t count;
	size_t size() const { return count; }
	int operator[](size_t i) const { return first[i]; }
	const int *begin() const { return first; }
	const int *end() const { return first + count; }
};

// The stop orders of all trains, one after another in one block, so that
// following a train's calls reads memory that lies together.
struct stop_orders {
	std::vector<int> stations;
	std::vector<size_t> start{0}; // one more than orders
	size_t size() const { return start.size() - 1; }
	order_view operator[](size_t i) const { return {stations.data() + start[i], start[i + 1] - start[i]}; }
};

// The trains' stop orders as station sequences (a station called twice
// in a row counts once), their links, and what meets at each station.
struct line_graph {
	stop_orders orders;
	std::vector<station_link> links;                     // in the order first met
	std::vector<int> last_order;                 // per link: the last train counted
	std::vector<std::vector<int>> station_links; // link indexes
	std::vector<std::vector<station_call>> station_calls; // each call at the station
};


line_graph graph_of(const train_harvest &h);
