// The chart's axes: lines every 15 minutes, heavier at the hour, hour
// labels at the top and the bottom, and each station's rule with its
// name at both edges and in columns across a wide chart.
#include "skedlchart/chart_axes.h"

#include "skedlchart/chart_text.h"

namespace {

constexpr int hour = 60;
constexpr int minor_step = 15;

void put_vertical(svg_output &out, long long x, long long y1, long long y2)
{
	svg_put(out, "<line x1=\"");
	put_number(out, x);
	svg_put(out, "\" y1=\"");
	put_number(out, y1);
	svg_put(out, "\" x2=\"");
	put_number(out, x);
	svg_put(out, "\" y2=\"");
	put_number(out, y2);
	svg_put(out, "\"/>\n");
}

// The lines at the quarters (`at_hour` false) or at the hours.
void put_time_lines(svg_output &out, const chart_layout &l, bool at_hour)
{
	svg_put(out, at_hour ? "<g class=\"hours\" stroke=\"#c8c8c8\" stroke-width=\"1\">\n"
			: "<g class=\"quarters\" stroke=\"#ececec\" stroke-width=\"1\">\n");
	for (int t = (l.start + minor_step - 1) / minor_step * minor_step; t <= l.end; t += minor_step)
		if ((t % hour == 0) == at_hour)
			put_vertical(out, x_of(l, t), top_room - 8, l.line_bottom + 8);
	svg_put(out, "</g>\n");
}

void put_hour_labels(svg_output &out, const chart_layout &l, const char *group, long long y)
{
	svg_put(out, "<g class=\"");
	svg_put(out, group);
	svg_put(out, "\" text-anchor=\"middle\" fill=\"#404040\">\n");
	for (int t = (l.start + hour - 1) / hour * hour; t <= l.end; t += hour) {
		svg_put(out, "<text x=\"");
		put_number(out, x_of(l, t));
		svg_put(out, "\" y=\"");
		put_number(out, y);
		svg_put(out, "\">");
		svg_put(out, clock_text(t));
		svg_put(out, "</text>\n");
	}
	svg_put(out, "</g>\n");
}

void put_name(svg_output &out, const std::string &name, long long x, long long y, const char *anchor)
{
	svg_put(out, "<text x=\"");
	put_number(out, x);
	svg_put(out, "\" y=\"");
	put_number(out, y + 4);
	svg_put(out, "\" text-anchor=\"");
	svg_put(out, anchor);
	svg_put(out, "\">");
	put_escaped(out, name);
	svg_put(out, "</text>\n");
}

void put_stations(svg_output &out, const train_harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const chart_layout &l)
{
	svg_put(out, "<g class=\"stations\">\n");
	for (size_t i = 0; i < line.stations.size(); i++) {
		long long y = top_room + heights[i];
		svg_put(out, "<line x1=\"");
		put_number(out, l.left);
		svg_put(out, "\" y1=\"");
		put_number(out, y);
		svg_put(out, "\" x2=\"");
		put_number(out, l.right);
		svg_put(out, "\" y2=\"");
		put_number(out, y);
		svg_put(out, "\" stroke=\"#909090\" stroke-width=\"1\"/>\n");
		put_name(out, h.stations.names[line.stations[i]], l.left - 6, y, "end");
	}
	svg_put(out, "</g>\n<g class=\"station-names\" fill=\"#303030\">\n");
	// At the right edge, and in columns between the edges, each far
	// enough from the next that a column's names stand clear of it.
	std::vector<long long> columns{l.right + 6};
	for (long long x = l.left + station_column_step; x + station_column_room < l.right; x += station_column_step)
		columns.push_back(x);
	for (long long x : columns)
		for (size_t i = 0; i < line.stations.size(); i++)
			put_name(out, h.stations.names[line.stations[i]], x, top_room + heights[i], "start");
	svg_put(out, "</g>\n");
}

} // namespace

void put_axes(svg_output &out, const train_harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const chart_layout &l)
{
	assert(layout_is_sound(l));
	assert(heights_rise(heights) && heights.size() == line.stations.size());
	put_time_lines(out, l, false);
	put_time_lines(out, l, true);
	put_hour_labels(out, l, "hour-labels", top_room - 26);
	put_hour_labels(out, l, "hour-labels-bottom", l.line_bottom + label_room + 16);
	put_stations(out, h, line, heights, l);
}
