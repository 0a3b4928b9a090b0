#include "skedlchart/chart_svg.h"

#include "skedlchart/name_text.h"
#include "skedlchart/svg_output.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int top_room = 40;    // the hour labels
constexpr int bottom_room = 56; // the caption
constexpr int right_room = 48;
constexpr int label_character_width = 7;
constexpr int longest_label_room = 40; // characters
constexpr int hour = 60;

struct layout {
	int left;       // x of the time axis' start
	int start, end; // minutes: the span, in whole hours
	long long width, height;
	long long line_bottom; // y of the last station
};

size_t characters_of(const std::string &utf8)
{
	return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
		[](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

layout layout_of(const harvest &h, const chart_line &line, const std::vector<long long> &heights, const shown_trains &shown)
{
	layout l{};
	size_t longest = 0;
	for (int s : line.stations)
		longest = std::max(longest, characters_of(h.station_names[s]));
	l.left = 16 + label_character_width * static_cast<int>(std::min<size_t>(longest, longest_label_room));
	int first = no_time, last = no_time;
	for (const train_point &p : shown.points) {
		int earlier = std::min(p.arrival, p.departure), later = std::max(p.arrival, p.departure);
		if (first == no_time || earlier < first)
			first = earlier;
		if (last == no_time || later > last)
			last = later;
	}
	if (first == no_time)
		first = last = 0;
	l.start = first / hour * hour;
	l.end = (last + hour - 1) / hour * hour;
	if (l.end == l.start)
		l.end += hour;
	l.line_bottom = top_room + (heights.empty() ? 0 : heights.back());
	l.width = l.left + (l.end - l.start) * pixels_per_minute + right_room;
	l.height = l.line_bottom + bottom_room;
	return l;
}

int x_of(const layout &l, int minutes)
{
	return l.left + (minutes - l.start) * pixels_per_minute;
}

void put_escaped(svg_output &out, const std::string &text)
{
	std::string escaped;
	append_escaped(escaped, text);
	put(out, escaped);
}

void put_head(svg_output &out, const layout &l, const std::string &title)
{
	put(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
		"<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"");
	put_number(out, l.width);
	put(out, "\" height=\"");
	put_number(out, l.height);
	put(out, "\" viewBox=\"0 0 ");
	put_number(out, l.width);
	put(out, " ");
	put_number(out, l.height);
	put(out, "\" font-family=\"sans-serif\" font-size=\"12\">\n<title>");
	put_escaped(out, title);
	put(out, "</title>\n<style type=\"text/css\">\n"
		"polyline { fill: none; stroke-width: 2; stroke-linejoin: round; stroke-linecap: round }\n"
		".down { stroke: ");
	put(out, downwards_colour);
	put(out, " }\n.up { stroke: ");
	put(out, upwards_colour);
	put(out, " }\ntext.down { fill: ");
	put(out, downwards_colour);
	put(out, "; stroke: none }\ntext.up { fill: ");
	put(out, upwards_colour);
	put(out, "; stroke: none }\n</style>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
}

void put_hours(svg_output &out, const layout &l)
{
	put(out, "<g class=\"hours\" stroke=\"#d0d0d0\" stroke-width=\"1\">\n");
	for (int t = l.start; t <= l.end; t += hour) {
		int x = x_of(l, t);
		put(out, "<line x1=\"");
		put_number(out, x);
		put(out, "\" y1=\"");
		put_number(out, top_room - 8);
		put(out, "\" x2=\"");
		put_number(out, x);
		put(out, "\" y2=\"");
		put_number(out, l.line_bottom + 8);
		put(out, "\"/>\n");
	}
	put(out, "</g>\n<g class=\"hour-labels\" text-anchor=\"middle\" fill=\"#404040\">\n");
	for (int t = l.start; t <= l.end; t += hour) {
		char label[16];
		snprintf(label, sizeof label, "%02d:00", t / hour % 24);
		put(out, "<text x=\"");
		put_number(out, x_of(l, t));
		put(out, "\" y=\"");
		put_number(out, top_room - 14);
		put(out, "\">");
		put(out, label);
		put(out, "</text>\n");
	}
	put(out, "</g>\n");
}

void put_stations(svg_output &out, const harvest &h, const chart_line &line, const std::vector<long long> &heights, const layout &l)
{
	put(out, "<g class=\"stations\">\n");
	for (size_t i = 0; i < line.stations.size(); i++) {
		long long y = top_room + heights[i];
		put(out, "<line x1=\"");
		put_number(out, l.left);
		put(out, "\" y1=\"");
		put_number(out, y);
		put(out, "\" x2=\"");
		put_number(out, x_of(l, l.end));
		put(out, "\" y2=\"");
		put_number(out, y);
		put(out, "\" stroke=\"#909090\" stroke-width=\"1\"/>\n<text x=\"");
		put_number(out, l.left - 6);
		put(out, "\" y=\"");
		put_number(out, y + 4);
		put(out, "\" text-anchor=\"end\">");
		put_escaped(out, h.station_names[line.stations[i]]);
		put(out, "</text>\n");
	}
	put(out, "</g>\n");
}

void put_point(svg_output &out, long long x, long long y)
{
	put_number(out, x);
	put(out, ",");
	put_number(out, y);
}

void put_train(svg_output &out, const harvest &h, const train_run &t, const train_point *points, size_t count,
	const std::vector<long long> &heights, const layout &l)
{
	bool downwards = points[count - 1].place >= points[0].place;
	const char *direction = downwards ? "down" : "up";
	put(out, "<g><title>");
	put_escaped(out, train_title(h, t));
	put(out, "</title><polyline class=\"");
	put(out, direction);
	put(out, "\" points=\"");
	for (size_t i = 0; i < count; i++) {
		long long y = top_room + heights[points[i].place];
		if (i > 0)
			put(out, " ");
		put_point(out, x_of(l, points[i].arrival), y);
		if (points[i].departure != points[i].arrival) {
			put(out, " ");
			put_point(out, x_of(l, points[i].departure), y);
		}
	}
	put(out, "\"/><text class=\"");
	put(out, direction);
	put(out, "\" x=\"");
	put_number(out, x_of(l, points[0].departure) + 4);
	put(out, "\" y=\"");
	// Above the first point of a train that runs down, below that of one
	// that runs up, so that the name stands clear of the train's line.
	put_number(out, top_room + heights[points[0].place] + (downwards ? -5 : 14));
	put(out, "\" font-size=\"11\">");
	put_escaped(out, t.name);
	put(out, "</text></g>\n");
}

} // namespace

void draw_chart(FILE *file, const harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const shown_trains &shown, const chart_counts &counts)
{
	auto out = std::make_unique<svg_output>();
	out->file = file;
	layout l = layout_of(h, line, heights, shown);
	std::string title = "skedlchart";
	if (!line.stations.empty())
		title += ": " + h.station_names[line.stations.front()] + " \xE2\x80\x93 " + h.station_names[line.stations.back()];
	put_head(*out, l, title);
	put_hours(*out, l);
	put_stations(*out, h, line, heights, l);
	put(*out, "<g class=\"trains\">\n");
	for (size_t i = 0; i < shown.trains.size(); i++)
		put_train(*out, h, h.trains[shown.trains[i]], shown.points.data() + shown.first_point[i],
			shown.first_point[i + 1] - shown.first_point[i], heights, l);
	put(*out, "</g>\n<text class=\"caption\" x=\"16\" y=\"");
	put_number(*out, l.height - 20);
	put(*out, "\" fill=\"#202020\">");
	put_escaped(*out, chart_caption(static_cast<int>(shown.trains.size()), counts));
	put(*out, "</text>\n</svg>\n");
	flush_svg(*out);
}
