// Harvests made from schedule text in a test, and their lines as text.
#pragma once
#include "skedlchart/harvest.h"
#include "skedlchart/line_order.h"

#include <string>

inline train_harvest harvest_of(const std::string &text)
{
	train_harvest h;
	read_harvest_text(h, text, "day.skedl");
	return h;
}

// One record: "Train: NAME", the first stop's departure, then each later
// stop as "ARRIVAL DEPARTURE STATION" in `stops` ("-" for no departure,
// "_" for an empty time).
inline std::string record(const std::string &name, const std::string &first_station, const std::string &departure,
	std::initializer_list<const char *> stops = {})
{
	std::string text = "Train: " + name + "\nEnter: " + departure + ", " + first_station + "\n";
	for (const char *stop : stops) {
		std::string s(stop);
		size_t a = s.find(' '), b = s.find(' ', a + 1);
		auto time = [](std::string t) { return t == "_" ? std::string() : t; };
		text += "\t" + time(s.substr(0, a)) + ", " + time(s.substr(a + 1, b - a - 1)) + ", " + s.substr(b + 1) + "\n";
	}
	return text + ".\n\n";
}

inline std::string line_text(const train_harvest &h, const chart_line &line)
{
	std::string text;
	for (int s : line.stations)
		text += (text.empty() ? "" : " | ") + h.stations.names[s];
	return text;
}
