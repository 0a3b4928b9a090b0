// The chart's axes: the hour lines and labels, and the stations' rules
// and names.
#pragma once
#include "skedlchart/chart_layout.h"

#include <vector>

// The hour lines and labels, and the stations' rules and names.
void put_axes(svg_output &out, const train_harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const chart_layout &l);
