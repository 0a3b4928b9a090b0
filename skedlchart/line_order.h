// The line that the chart draws: its stations in order from top to
// bottom, found from the trains' own stop orders.
#pragma once
#include "skedlchart/chart_line.h"
#include "skedlchart/harvest.h"

// The line that the most trains share: the chain of stations grown from
// the pair that the most trains run between, station by station along
// the busiest link whose trains' stop orders agree with the chain; then
// each station that only some trains call at goes between the neighbours
// that those trains call at. The first train on the line runs downwards.
chart_line line_most_trains_share(const train_harvest &h);

// The line from station `from` to station `to` (indexes): the path of the
// fewest links between them, filled in as above, `from` at the top.
// False when no train links them.
bool line_between(const train_harvest &h, int from, int to, chart_line *line);

// The number of distinct stations of train `t` that lie on the line.
int stations_on_line(const train_harvest &h, const train_run &t, const chart_line &line);
