// The reference's rules for a feed, checked apart from the program that
// wrote it: the required files and fields, ids that are unique and
// references that resolve, times HH:MM:SS at least at each trip's ends,
// stop sequences that increase, and a service on the dates given.
#include <gtest/gtest.h>

#include "skedlgtfs_support.h"

namespace feed_test {

namespace {

// Gathers each broken rule as a line of text and goes on, so one run shows them all. It keeps a
// reference to the feed, which must outlive it.
struct checker {
	const feed &files;
	std::vector<std::string> problems;

	// A missing file is one problem and gives an empty table, so later checks still run. Without
	// routes.txt, for example, each trip's route_id is then also reported as resolving to nothing.
	// An absent column and an empty value get the same report.
	table load(const std::string &name, std::initializer_list<const char *> required)
	{
		auto found = files.find(name);
		if (found == files.end()) {
			problems.push_back("no " + name);
			return {};
		}
		table rows = rows_of(found->second);
		for (const auto &row : rows)
			for (const char *field : required)
				if (row.count(field) == 0 || row.at(field).empty())
					problems.push_back(name + ": empty " + field);
		return rows;
	}

	// Reports each repeat after the first: three rows with one id make two problems. The set
	// returned is what resolve looks references up in.
	std::set<std::string> ids(const table &rows, const std::string &name, const char *field)
	{
		std::set<std::string> seen;
		for (const auto &row : rows)
			if (!seen.insert(row.at(field)).second)
				problems.push_back(name + ": " + field + " twice: " + row.at(field));
		return seen;
	}

	void resolve(const table &rows, const std::string &name, const char *field, const std::set<std::string> &known)
	{
		for (const auto &row : rows)
			if (known.count(row.at(field)) == 0)
				problems.push_back(name + ": " + field + " resolves to nothing: " + row.at(field));
	}

	void check_times(const table &stop_times);
};

void checker::check_times(const table &stop_times)
{
	// Points into the rows of stop_times, which must stay unchanged meanwhile. Rows keep their
	// file order within a trip and are not sorted, so the order of the lines is itself checked.
	std::map<std::string, std::vector<const std::map<std::string, std::string> *>> trips;
	for (const auto &row : stop_times)
		trips[row.at("trip_id")].push_back(&row);
	for (const auto &[trip, rows] : trips) {
		for (size_t i = 0; i < rows.size(); i++) {
			const auto &row = *rows[i];
			// A trip's only row is both its first and its last.
			bool end = i == 0 || i + 1 == rows.size();
			// Between the ends a time may be empty, but one that is given must have the right
			// form: "8:05:00" is reported, "08:05:00" is not.
			for (const char *field : {"arrival_time", "departure_time"})
				if ((end || !row.at(field).empty()) && !is_feed_time(row.at(field)))
					problems.push_back(trip + ": " + field + " '" + row.at(field) + "'");
			// Compared as numbers, since as text "10" would come before "9". Gaps are allowed,
			// equal numbers are not.
			if (i > 0 && std::stol(row.at("stop_sequence")) <= std::stol(rows[i - 1]->at("stop_sequence")))
				problems.push_back(trip + ": stop_sequence does not increase");
		}
		if (rows.size() < 2)
			problems.push_back(trip + ": fewer than two stops");
	}
}

} // namespace

std::vector<std::string> rule_breaks(const feed &files)
{
	checker c{files, {}};
	table agency = c.load("agency.txt", {"agency_name", "agency_url", "agency_timezone"});
	table stops = c.load("stops.txt", {"stop_id", "stop_name", "stop_lat", "stop_lon"});
	table routes = c.load("routes.txt", {"route_id", "route_type"});
	table trips = c.load("trips.txt", {"route_id", "service_id", "trip_id"});
	// The two times are not required here because stops inside a trip may lack them; check_times
	// decides by position.
	table stop_times = c.load("stop_times.txt", {"trip_id", "stop_id", "stop_sequence"});
	table dates = c.load("calendar_dates.txt", {"service_id", "date", "exception_type"});
	c.load("feed_info.txt", {"feed_publisher_name", "feed_publisher_url", "feed_lang"});
	for (const auto &route : routes)
		if (route.at("route_short_name").empty() && route.at("route_long_name").empty())
			c.problems.push_back("routes.txt: neither name for " + route.at("route_id"));
	// Collected without ids, since a service has a row for each of its dates and repeats are no
	// problem.
	std::set<std::string> services;
	for (const auto &row : dates)
		services.insert(row.at("service_id"));
	c.resolve(trips, "trips.txt", "route_id", c.ids(routes, "routes.txt", "route_id"));
	c.resolve(trips, "trips.txt", "service_id", services);
	c.resolve(stop_times, "stop_times.txt", "trip_id", c.ids(trips, "trips.txt", "trip_id"));
	c.resolve(stop_times, "stop_times.txt", "stop_id", c.ids(stops, "stops.txt", "stop_id"));
	c.check_times(stop_times);
	// A missing agency.txt is reported here too, after load's own line, because its table is
	// empty.
	if (agency.size() != 1)
		c.problems.push_back("agency.txt: not one agency");
	return c.problems;
}

} // namespace feed_test
