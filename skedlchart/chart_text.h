// The texts of the chart: its caption, its clock times and the trains'
// titles.
#pragma once
#include "skedlchart/harvest.h"

#include <string>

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
std::string train_title(const train_harvest &h, const train_run &t);
