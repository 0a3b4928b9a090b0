// The time-distance chart as one SVG 1.1 document: time from left to
// right over one service day, with a line at every hour and lighter ones
// every 15 minutes, hour labels at the top and the bottom; the stations
// of the line from top to bottom with a rule each, named at both edges
// and again across a wide chart; every train a polyline through its
// points in the style of its kind, named where its label finds room, and
// described in its <title>, with a <title> for each stop; a legend of the
// kinds and a caption of what was left out.
#pragma once
#include "skedlchart/chart_line.h"
#include "skedlchart/chart_text.h"
#include "skedlchart/harvest.h"
#include "skedlchart/service_day.h"
#include "skedlchart/shown_trains.h"

#include <cstdio>
#include <string>
#include <vector>

void draw_chart(FILE *file, const train_harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const shown_trains &shown, chart_counts &counts, const service_day &day);
