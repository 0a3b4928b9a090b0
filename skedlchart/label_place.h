// Places the trains' labels so that no two overlap: each on or beside
// its own train's line, moved along the line when a place is taken.
#pragma once
#include "skedlchart/chart_layout.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A label's box as drawn: 0.6 em a character (widened to 0.65 em, the
// width of the digits of the common fonts) by 1 em, from 0.8 em above
// its baseline to 0.2 em below it, rounded out to whole pixels.
struct label_box {
	long long x0, y0, x1, y1;
};

label_box box_of_label(long long x, long long y, size_t characters);

// The boxes placed so far, in square cells of the chart: a table of all
// cells where the plot is of a common size, found by key where it is
// larger.
struct label_grid {
	long long columns = 0, rows = 0; // of the table; none before the first label
	std::vector<std::vector<label_box>> table;
	std::unordered_map<uint64_t, std::vector<label_box>> cells;
};

// The place of the label `name` of the train whose line is `path`, taken
// from `grid` when found; unplaced when every place that is tried is
// taken or lies off the chart's plot.
label_spot place_label(label_grid &grid, const chart_layout &l, const std::vector<pixel_point> &path, const std::string &name);
