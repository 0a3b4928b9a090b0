// The line that the chart draws: its stations in order from top to
// bottom. Found by the line order, filled in by the line's filling, and
// read by every stage that draws.
#pragma once
#include <vector>

struct chart_line {
	std::vector<int> stations; // station indexes, top to bottom
	std::vector<int> position; // for each station index: its place, or -1
};
