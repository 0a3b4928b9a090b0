// How far apart the stations of the line stand on the chart.
#pragma once
#include "skedlchart/harvest.h"
#include "skedlchart/chart_line.h"

#include <vector>

// Pixels for each minute of the shortest running time between two
// neighbouring stations, and the least room between two stations, so
// that their labels never overlap; with equal spacing, the room between
// any two neighbours.
constexpr int pixels_per_running_minute = 6;
constexpr int least_station_room = 28;
constexpr int equal_station_room = 48;

// The shortest running time in minutes between each pair of neighbouring
// stations of the line (element i: between stations i and i + 1), over
// all trains that run straight from one to the other; -1 where no train
// gives both times.
std::vector<int> shortest_running_times(const train_harvest &h, const chart_line &line);

// The height of each station of the line below the first one, in pixels:
// in 64 bits, since a line of many stations far apart runs past 2^31.
std::vector<long long> station_heights(const train_harvest &h, const chart_line &line, bool equal);
