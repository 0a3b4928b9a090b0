// The trains that the chart draws, with their points, and the scale of
// its time axis: what the chart's stages take from the harvest.
#pragma once
#include "skedlchart/train_kinds.h"
#include "skedlchart/train_points.h"

#include <vector>

// Pixels for each minute along the time axis.
constexpr int pixels_per_minute = 4;

// The trains to draw (indexes into train_harvest::trains) with their points,
// their times counted on over the service day.
struct shown_trains {
	std::vector<int> trains;
	std::vector<size_t> first_point; // into points, one more than trains
	std::vector<train_point> points;
	std::vector<int> shift;         // per train: minutes added by the service day
	std::vector<char> runs_on_before, runs_on_after; // per train: stops off the line at either end
	train_kinds kinds;
};
