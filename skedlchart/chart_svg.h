// The time-distance chart as one SVG 1.1 document: time from left to
// right over one service day, with a line at every hour and lighter ones
// every 15 minutes, hour labels at the top and the bottom; the stations
// of the line from top to bottom with a rule each, named at both edges
// and again across a wide chart; every train a polyline through its
// points in the style of its kind, named where its label finds room, and
// described in its <title>, with a <title> for each stop; a legend of the
// kinds and a caption of what was left out.
#pragma once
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

// The trains to draw (indexes into harvest::trains) with their points,
// their times counted on over the service day.
struct shown_trains {
	std::vector<int> trains;
	std::vector<size_t> first_point; // into points, one more than trains
	std::vector<train_point> points;
	std::vector<int> shift;         // per train: minutes added by the service day
	std::vector<char> runs_on_before, runs_on_after; // per train: stops off the line at either end
	train_kinds kinds;
};

// What was left out, for the caption.
struct chart_counts {
	int other_lines;
	int without_times;
	int lines_skipped;
	int files_unread;
	int runs_on_beyond = 0;     // trains drawn along the part of their run on the line
	int stations_left_out = 0;  // stations of the trains shown that are off the line
	int outside_window = 0;     // trains that run wholly outside the window
	int cut_at_window = 0;      // trains cut at its edges
	int without_label = 0;      // trains whose label found no room
};

// The caption: "12 trains shown; 3 run on other lines; 2 records have no
// times", then what else was left out, if anything.
std::string chart_caption(int shown, const chart_counts &counts);

// A time of the service day as "HH:MM" on the clock; "?" for none.
std::string clock_text(int minutes);

// The title of a train: "IC4711: 07:05 Amont – 08:41 Dorville, 4 stops".
std::string train_title(const harvest &h, const train_run &t);

void draw_chart(FILE *file, const harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const shown_trains &shown, chart_counts &counts, const service_day &day);
