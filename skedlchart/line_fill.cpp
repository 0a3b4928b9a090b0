#include "skedlchart/line_fill.h"

#include <algorithm>

void number_places(chart_line &line)
{
	std::fill(line.position.begin(), line.position.end(), -1);
	for (size_t i = 0; i < line.stations.size(); i++)
		line.position[line.stations[i]] = static_cast<int>(i);
}

namespace {

// The stations to put next to each station of the line in one pass:
// below it (toward the bottom) and above it.
struct fillings {
	std::vector<std::vector<int>> below, above; // per place on the line
	std::vector<bool> taken;                    // per station
};

// Notes the stations that a train calls at between two stations of the
// line, next to the first of the two, on the side of the second; a
// station that another train placed in this pass already stays there.
void note_fillings(order_view order, const chart_line &line, fillings &f)
{
	int last_place = -1;
	size_t run_start = 0;
	for (size_t i = 0; i < order.size(); i++) {
		int here = line.position[order[i]];
		if (here < 0)
			continue;
		if (last_place >= 0 && here != last_place) {
			std::vector<int> &next_to = here > last_place ? f.below[last_place] : f.above[last_place];
			for (size_t k = run_start; k < i; k++) {
				if (!f.taken[order[k]]) {
					f.taken[order[k]] = true;
					next_to.push_back(order[k]);
				}
			}
		}
		last_place = here;
		run_start = i + 1;
	}
}

// A few passes take in every station that some trains call at between
// stations of the line; the limit keeps a hostile input from asking for
// one pass per station.
constexpr int most_filling_passes = 16;

} // namespace

void fill_in_line(const line_graph &g, chart_line &line)
{
	for (int pass = 0; pass < most_filling_passes; pass++) {
		fillings f{std::vector<std::vector<int>>(line.stations.size()),
			std::vector<std::vector<int>>(line.stations.size()), std::vector<bool>(line.position.size())};
		for (int s : line.stations)
			f.taken[s] = true;
		for (size_t k = 0; k < g.orders.size(); k++)
			note_fillings(g.orders[k], line, f);
		std::vector<int> filled;
		for (size_t place = 0; place < line.stations.size(); place++) {
			// Those above a station were met going up, the nearest first.
			filled.insert(filled.end(), f.above[place].rbegin(), f.above[place].rend());
			filled.push_back(line.stations[place]);
			filled.insert(filled.end(), f.below[place].begin(), f.below[place].end());
		}
		if (filled.size() == line.stations.size())
			return;
		line.stations = std::move(filled);
		number_places(line);
	}
}

