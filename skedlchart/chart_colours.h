// The colours of the trains' kinds, in the order that the kinds take
// them: the one place that states them (the tests read them from here).
// Past the last colour, the kinds take them again with the next dash.
#pragma once

constexpr char kind_colour_0[] = "#1f4e9c"; // blue
constexpr char kind_colour_1[] = "#e8910c"; // orange
constexpr char kind_colour_2[] = "#2f8f3a"; // green
constexpr char kind_colour_3[] = "#7a0c0c"; // dark red
constexpr int kind_colour_count = 4;
