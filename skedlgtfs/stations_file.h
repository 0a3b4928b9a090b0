// The stations file that the user gives: UTF-8 CSV with the header
// "name,lat,lon" and an optional "id" column, in any order, one station
// a line. Names are matched to the harvest's decoded names exactly.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct station_entry {
	std::string name;
	std::string lat; // as the file writes them, checked to be decimal degrees
	std::string lon;
	std::string id; // the file's, or one made from the station's place in it
};

struct station_list {
	std::vector<station_entry> entries; // in the file's order
	std::unordered_map<std::string, size_t> by_name;
};

// Reads the text of the stations file `file_name` into `out`. Each fault
// is reported as "FILE:LINE: WHY" on standard error; false when there was one.
bool read_stations_text(std::string_view text, const char *file_name, station_list &out);

// Whether `text` is a decimal number from -limit to limit: an optional
// minus sign, digits, and optionally a point and more digits.
bool is_degrees(std::string_view text, double limit);
