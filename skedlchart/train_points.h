// Where a train stands on the chart: one point for each of its stops on
// the line, at the stop's arrival and departure times.
#pragma once
#include "skedlchart/harvest.h"
#include "skedlchart/chart_line.h"

#include <vector>

struct train_point {
	int place;     // on the line
	int arrival;   // minutes; a stop without a time that could be read
	int departure; // gets one between those of its neighbours
};

// The points of train `t` on the line, in the train's order. A stop that
// has one time only stands there for both; a stop without times gets
// times shared out evenly between the neighbouring stops that have them
// (or the nearest one's). Empty when no stop on the line has a time.
std::vector<train_point> train_points(const train_harvest &h, const train_run &t, const chart_line &line);
