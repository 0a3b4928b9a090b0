// The time-distance chart as one SVG 1.1 document: time from left to
// right with a line at every hour, the stations of the line from top to
// bottom with a rule each, and every train shown as a polyline through
// its points, named at its first point and described in its <title>.
#pragma once
#include "skedlchart/harvest.h"
#include "skedlchart/line_order.h"
#include "skedlchart/train_points.h"

#include <cstdio>
#include <string>
#include <vector>

// Pixels for each minute along the time axis.
constexpr int pixels_per_minute = 4;

// The colours of trains that run down the chart and up it: a dark blue
// and a light orange, which stay apart in grey as well.
constexpr char downwards_colour[] = "#1f4e9c";
constexpr char upwards_colour[] = "#e8910c";

// The trains to draw (indexes into harvest::trains) with their points.
struct shown_trains {
	std::vector<int> trains;
	std::vector<size_t> first_point; // into points, one more than trains
	std::vector<train_point> points;
};

// What was left out, for the caption.
struct chart_counts {
	int other_lines;
	int without_times;
	int lines_skipped;
	int files_unread;
};

// The caption: "12 trains shown; 3 run on other lines; 2 records have no
// times", then the lines and files that could not be read, if any.
std::string chart_caption(int shown, const chart_counts &counts);

// The title of a train: "IC4711: 07:05 Amont – 08:41 Dorville, 4 stops".
std::string train_title(const harvest &h, const train_run &t);

void draw_chart(FILE *file, const harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const shown_trains &shown, const chart_counts &counts);
