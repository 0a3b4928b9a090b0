// The stations of schedule text read back, each name once: a station's
// name as read (with its references) and as decoded both lead to one
// index, so that two spellings of one name are one station.
#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct station_index {
	std::vector<std::string> names; // decoded, in the order first read
	// The names as read (raw_names never moves them), and as decoded, to
	// their index.
	std::deque<std::string> raw_names;
	std::unordered_map<std::string_view, int> raw_index;
	std::unordered_map<std::string, int> decoded_index;
};

// The index of the station read as `raw`, added when it is new.
int station_index_of(station_index &stations, std::string_view raw);
