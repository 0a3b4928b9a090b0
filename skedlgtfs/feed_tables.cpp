// The text of each table. Ids are made from places in the input (the
// stations file's own ids where it has them), so that the same input
// always gives the same feed.
#include "skedlgtfs/feed_tables.h"

#include "skedlgtfs/csv_text.h"
#include "skedlgtfs/feed_trips.h"

#include <cstdio>

namespace {

constexpr char agency_id[] = "agency";
constexpr char service_id[] = "service";
constexpr char route_type_rail[] = "2";
// The reference's language for a feed whose texts are in several.
constexpr char feed_language[] = "mul";
constexpr int not_looked_up = -2;
constexpr int not_listed = -1;

struct table_builder {
	const feed_harvest &h;
	const station_list &stations;
	const feed_settings &settings;
	feed_trips chosen;
	std::vector<int> entry_of_station; // into stations.entries, or not_listed
};

// Finds the stations file's line for every station that a trip calls at;
// names each one it lacks. Returns how many it lacks.
long look_up_stations(table_builder &b)
{
	long missing = 0;
	b.entry_of_station.assign(b.h.stations.names.size(), not_looked_up);
	for (const feed_trip &trip : b.chosen.trips) {
		const feed_train &t = b.h.trains[trip.train];
		for (size_t i = 0; i < t.stop_count; i++) {
			int station = feed_stops_of(b.h, t)[i].station;
			if (b.entry_of_station[station] != not_looked_up)
				continue;
			const std::string &name = b.h.stations.names[station];
			auto found = b.stations.by_name.find(name);
			b.entry_of_station[station] = found == b.stations.by_name.end() ? not_listed : static_cast<int>(found->second);
			if (found == b.stations.by_name.end()) {
				fprintf(stderr, "%s: no line for the station '%s'\n", b.settings.stations_file_name.c_str(), name.c_str());
				missing++;
			}
		}
	}
	return missing;
}

const std::string &stop_id(const table_builder &b, int station)
{
	return b.stations.entries[b.entry_of_station[station]].id;
}

std::string stops_text(const table_builder &b)
{
	std::vector<bool> used(b.stations.entries.size());
	for (int entry : b.entry_of_station)
		if (entry >= 0)
			used[entry] = true;
	std::string text = "stop_id,stop_name,stop_lat,stop_lon\n";
	for (size_t i = 0; i < used.size(); i++) {
		const station_entry &e = b.stations.entries[i];
		if (used[i])
			append_csv_line(text, {e.id, e.name, e.lat, e.lon});
	}
	return text;
}

// A table: its header line, then the line that `add_row` adds for each
// of its `rows`.
std::string table_text(const char *header, const table_builder &b, size_t rows,
	void (*add_row)(std::string &text, const table_builder &b, size_t i))
{
	std::string text = header;
	for (size_t i = 0; i < rows; i++)
		add_row(text, b, i);
	return text;
}

// The id of the route or the trip of index `n`: its letter and n + 1.
std::string numbered_id(char letter, size_t n)
{
	return letter + std::to_string(n + 1);
}

std::string route_id(size_t route)
{
	return numbered_id('R', route);
}

void add_route_line(std::string &text, const table_builder &b, size_t i)
{
	const feed_route &r = b.chosen.routes[i];
	std::string name = b.h.stations.names[r.from] + " - " + b.h.stations.names[r.to];
	append_csv_line(text, {route_id(i), agency_id, "", name, route_type_rail});
}

std::string routes_text(const table_builder &b)
{
	return table_text("route_id,agency_id,route_short_name,route_long_name,route_type\n", b, b.chosen.routes.size(),
		add_route_line);
}

std::string trip_id(size_t trip)
{
	return numbered_id('T', trip);
}

void add_trip_line(std::string &text, const table_builder &b, size_t i)
{
	const feed_trip &trip = b.chosen.trips[i];
	const char *direction = trip.direction == 0 ? "0" : "1";
	append_csv_line(text, {route_id(trip.route), service_id, trip_id(i), b.h.trains[trip.train].name, direction});
}

std::string trips_text(const table_builder &b)
{
	return table_text("route_id,service_id,trip_id,trip_short_name,direction_id\n", b, b.chosen.trips.size(),
		add_trip_line);
}

// The stop's times as the feed gives them: at the first stop the arrival
// is the departure, at the last the departure is the arrival, and
// between them a stop with one time has it for both.
void append_stop_time(std::string &text, const std::string &trip, const feed_stop &s, const std::string &stop,
		      size_t sequence, size_t count)
{
	int arrival = s.arrival, departure = s.departure;
	if (sequence == 1)
		arrival = departure = first_stop_time(s);
	else if (sequence == count)
		arrival = departure = last_stop_time(s);
	else if (arrival == no_feed_time || departure == no_feed_time)
		arrival = departure = arrival == no_feed_time ? departure : arrival;
	std::string shown_arrival = arrival == no_feed_time ? std::string() : feed_time_text(arrival);
	std::string shown_departure = departure == no_feed_time ? std::string() : feed_time_text(departure);
	append_csv_line(text, {trip, shown_arrival, shown_departure, stop, std::to_string(sequence)});
}

std::string stop_times_text(const table_builder &b)
{
	std::string text = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\n";
	for (size_t i = 0; i < b.chosen.trips.size(); i++) {
		const feed_train &t = b.h.trains[b.chosen.trips[i].train];
		std::string trip = trip_id(i);
		for (size_t k = 0; k < t.stop_count; k++) {
			const feed_stop &s = feed_stops_of(b.h, t)[k];
			append_stop_time(text, trip, s, stop_id(b, s.station), k + 1, t.stop_count);
		}
	}
	return text;
}

std::string agency_text(const feed_settings &s)
{
	std::string text = "agency_id,agency_name,agency_url,agency_timezone\n";
	append_csv_line(text, {agency_id, s.agency_name, s.agency_url, s.agency_timezone});
	return text;
}

std::string calendar_dates_text(const feed_settings &s)
{
	std::string text = "service_id,date,exception_type\n";
	for (const std::string &date : s.dates)
		append_csv_line(text, {service_id, date, "1"});
	return text;
}

std::string feed_info_text(const feed_settings &s)
{
	std::string text = "feed_publisher_name,feed_publisher_url,feed_lang,feed_start_date,feed_end_date\n";
	append_csv_line(text, {s.agency_name, s.agency_url, feed_language, s.dates.front(), s.dates.back()});
	return text;
}

} // namespace

std::string feed_time_text(int minutes)
{
	char text[32];
	snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60, minutes % 60);
	return text;
}

bool build_feed_tables(const feed_harvest &h, const station_list &stations, const feed_settings &settings,
		      std::vector<feed_table> &tables, feed_summary &summary)
{
	table_builder b{h, stations, settings, choose_trips(h), {}};
	summary.left_out = b.chosen.left_out;
	summary.repeated = b.chosen.repeated;
	summary.trips = static_cast<long>(b.chosen.trips.size());
	summary.missing_stations = look_up_stations(b);
	tables.clear();
	if (summary.missing_stations > 0)
		return false;
	tables.push_back({"agency.txt", agency_text(settings)});
	tables.push_back({"stops.txt", stops_text(b)});
	tables.push_back({"routes.txt", routes_text(b)});
	tables.push_back({"trips.txt", trips_text(b)});
	tables.push_back({"stop_times.txt", stop_times_text(b)});
	tables.push_back({"calendar_dates.txt", calendar_dates_text(settings)});
	tables.push_back({"feed_info.txt", feed_info_text(settings)});
	return true;
}
