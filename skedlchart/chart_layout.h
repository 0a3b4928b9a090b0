// Where things stand on the chart: its margins, its time span and the
// pixels of a train's line, and what a train is drawn with. Shared by
// the stages that draw the chart.
#pragma once
#include "skedlchart/chart_line.h"
#include "skedlchart/harvest.h"
#include "skedlchart/shown_trains.h"
#include "skedlchart/svg_output.h"

#include <cassert>
#include <string>
#include <vector>

constexpr int top_room = 52;      // the hour labels, and labels above the first station
constexpr int below_line_room = 96; // labels, the hour labels, the legend and the caption
constexpr int label_room = 20;    // how far train labels may stand beyond the first and last stations
constexpr int station_character_width = 7;
constexpr int longest_station_room = 40; // characters
// A column of station names every this many pixels, none nearer to the
// right edge's names than the room after it: columns 800 px apart at
// most, so that a window of 1,600 px shows one within 640 px of each of
// its edges, and a whole one, even of names of 40 characters (280 px).
constexpr int station_column_step = 600;
constexpr int station_column_room = 200;
constexpr int label_font_size = 11;

struct chart_layout {
	int left, right;  // x of the time axis' start and end
	int start, end;   // minutes of the service day: the span drawn
	int name_room;    // pixels of the longest station name
	long long width, height;
	long long line_bottom; // y of the last station
};

struct pixel_point {
	long long x, y;
};

inline long long x_of(const chart_layout &l, int minutes)
{
	return l.left + static_cast<long long>(minutes - l.start) * pixels_per_minute;
}

// The layout's invariants, which every stage that draws asserts at its
// entry: the time axis runs left to right inside the chart, the span
// drawn runs forwards, and the line lies between the top room and the
// room below it.
inline bool layout_is_sound(const chart_layout &l)
{
	return l.name_room >= 0 && 0 < l.left && l.left <= l.right && l.right < l.width && l.start <= l.end &&
	       top_room <= l.line_bottom && l.line_bottom < l.height;
}

// The stations' heights rise along the line, from 0 at the first.
inline bool heights_rise(const std::vector<long long> &heights)
{
	for (size_t i = 0; i < heights.size(); i++)
		if (heights[i] < (i == 0 ? 0 : heights[i - 1] + 1))
			return false;
	return heights.empty() || heights[0] == 0;
}

// Every point of `path` lies inside the time axis and the line.
inline bool path_within(const chart_layout &l, const std::vector<pixel_point> &path)
{
	for (const pixel_point &p : path)
		if (p.x < l.left || p.x > l.right || p.y < top_room || p.y > l.line_bottom)
			return false;
	return true;
}

void put_escaped(svg_output &out, const std::string &text);

// ` NAME="VALUE"` for a number.
inline void put_number_attribute(svg_output &out, const char *name, long long value)
{
	svg_put(out, " ");
	svg_put(out, name);
	svg_put(out, "=\"");
	put_number(out, value);
	svg_put(out, "\"");
}

// A train's place for its label: the start of the label's baseline.
struct label_spot {
	bool placed;
	long long x, y;
};

// What a train is drawn with.
struct chart_frame {
	const train_harvest &h;
	const chart_line &line;
	const std::vector<long long> &heights;
	const shown_trains &shown;
	const chart_layout &l;
};
