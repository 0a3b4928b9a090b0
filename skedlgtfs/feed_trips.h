// Which trains of a harvest become trips, and on which routes.
#pragma once
#include "skedlgtfs/feed_harvest.h"

#include <vector>

struct feed_route {
	int from; // the end stations, as the first trip on the route runs
	int to;
};

struct feed_trip {
	size_t train; // into feed_harvest::trains
	size_t route; // into feed_trips::routes
	int direction; // 0 from the route's `from` end, 1 from its `to` end
};

struct feed_trips {
	std::vector<feed_trip> trips; // in the order of the harvest
	std::vector<feed_route> routes; // in the order of their first trip
	long left_out = 0;
	long repeated = 0;
};

// The time at which a train leaves its first stop (its departure, or its
// arrival when the record gives no departure there), and the one at
// which it reaches its last stop; no_feed_time when there is none.
int first_stop_time(const feed_stop &stop);
int last_stop_time(const feed_stop &stop);

// The trips of `h`: each train with two stops or more and a time at its
// first and its last stop, once for each name and list of stops.
feed_trips choose_trips(const feed_harvest &h);
