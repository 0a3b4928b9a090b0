/*
 * Walks the trains in the order of the harvest, drops those without usable ends, then those whose
 * key was seen before, and makes a trip of each one left. Trains between the same two end stations
 * share a route whichever way they run, and the first of them fixes which way is direction 0.
 */
#include "skedlgtfs/feed_trips.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

bool is_whole(const feed_harvest &h, const feed_train &t)
{
	if (t.stop_count < 2)
		return false;
	const feed_stop *stops = feed_stops_of(h, t);
	return first_stop_time(stops[0]) != no_feed_time && last_stop_time(stops[t.stop_count - 1]) != no_feed_time;
}

// The train's name and stops as one text, by which a repeated record is
// known.
std::string train_key(const feed_harvest &h, const feed_train &t)
{
	std::string key = t.name;
	// The zero byte parts the name from the raw bytes of the stops. Comparing bytes works because
	// feed_stop is three ints; a pointer or padding in it would break this.
	key.push_back('\0');
	const feed_stop *stops = feed_stops_of(h, t);
	key.append(reinterpret_cast<const char *>(stops), t.stop_count * sizeof(feed_stop));
	return key;
}

uint64_t route_key(int a, int b)
{
	// Ordering the ends makes (7, 3) and (3, 7) the same key, 3 in the high half and 7 in the low.
	if (a > b)
		std::swap(a, b);
	return static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32 | static_cast<uint32_t>(b);
}

} // namespace

int first_stop_time(const feed_stop &stop)
{
	return stop.departure != no_feed_time ? stop.departure : stop.arrival;
}

int last_stop_time(const feed_stop &stop)
{
	return stop.arrival != no_feed_time ? stop.arrival : stop.departure;
}

feed_trips choose_trips(const feed_harvest &h)
{
	feed_trips out;
	std::unordered_set<std::string> seen;
	std::unordered_map<uint64_t, size_t> route_of;
	for (size_t i = 0; i < h.trains.size(); i++) {
		const feed_train &t = h.trains[i];
		if (!is_whole(h, t)) {
			out.left_out++;
			continue;
		}
		if (!seen.insert(train_key(h, t)).second) {
			out.repeated++;
			continue;
		}
		const feed_stop *stops = feed_stops_of(h, t);
		int from = stops[0].station, to = stops[t.stop_count - 1].station;
		// The size before the push is the index that a new route gets; a known key keeps its old
		// index.
		auto [route, added] = route_of.try_emplace(route_key(from, to), out.routes.size());
		if (added)
			out.routes.push_back(feed_route{from, to});
		// A train that ends where it began gets 0.
		int direction = out.routes[route->second].from == from ? 0 : 1;
		out.trips.push_back(feed_trip{i, route->second, direction});
	}
	out.left_out += h.empty_records;
	return out;
}
