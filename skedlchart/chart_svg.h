// The time-distance chart as one SVG 1.1 document: time from left to
// right over one service day, with a line at every hour and lighter ones
// every 15 minutes, hour labels at the top and the bottom; the stations
// of the line from top to bottom with a rule each, named at both edges
// and again across a wide chart; every train a polyline through its
// points in the style of its kind, named where its label finds room, and
// described in its <title>, with a <title> for each stop; a legend of the
// kinds and a caption of what was left out.
#pragma once
#include "skedlchart/chart_text.h"
#include "skedlchart/harvest.h"
#include "skedlchart/line_order.h"
#include "skedlchart/service_day.h"
#include "skedlchart/train_kinds.h"
#include "skedlchart/train_points.h"

#include <cstdio>
#include <string>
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


void draw_chart(FILE *file, const train_harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const shown_trains &shown, chart_counts &counts, const service_day &day);
