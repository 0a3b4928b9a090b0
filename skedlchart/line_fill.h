// The filling in of a line: the places of its stations, and the stations
// that only some trains call at put between their neighbours.
#pragma once
#include "skedlchart/chart_line.h"
#include "skedlchart/line_graph.h"

// Sets the place of each station of the line from its order.
void number_places(chart_line &line);

// Puts each station that some trains call at between two stations of the
// line between those two, next to the first, on the side of the second.
void fill_in_line(const line_graph &g, chart_line &line);
