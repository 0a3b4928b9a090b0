/*
 * Writes a finished chart as one SVG document. draw_chart first fixes the layout, then tries a
 * label place for each train, which also completes the counts that the caption states; only then
 * is the final width known and the head written. The axes, trains, legend and caption follow, so
 * that later parts are painted over earlier ones. Trains, their labels and their slices of points
 * are matched by the same index throughout.
 */
#include "skedlchart/chart_svg.h"

#include "common/text/name_text.h"
#include "skedlchart/chart_axes.h"
#include "skedlchart/chart_layout.h"
#include "skedlchart/chart_path.h"
#include "skedlchart/chart_trains.h"
#include "skedlchart/label_place.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int hour = 60;

size_t characters_of(const std::string &utf8)
{
	// Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others are counted: a
	// two-byte letter counts once.
	return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
		[](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The span of the points in whole hours, or the window of the day.
void span_of(const shown_trains &shown, const service_day &day, chart_layout &l)
{
	if (day.windowed) {
		l.start = day.window_from;
		l.end = day.window_to;
		return;
	}
	int first = no_time, last = no_time;
	for (size_t i = 0; i + 1 < shown.first_point.size(); i++) {
		for (size_t k = shown.first_point[i]; k < shown.first_point[i + 1]; k++) {
			const train_point &p = shown.points[k];
			// The shift moves a train's times into the service day, as train_path does when it
			// draws; without it the span would miss the shifted points.
			int earlier = std::min(p.arrival, p.departure) + shown.shift[i];
			int later = std::max(p.arrival, p.departure) + shown.shift[i];
			first = first == no_time ? earlier : std::min(first, earlier);
			last = last == no_time ? later : std::max(last, later);
		}
	}
	// No shown train has a point, so the chart covers the hour around the start of the day.
	if (first == no_time)
		first = last = day.start;
	// Rounded outwards to whole hours: points from 367 to 1085 give 360 to 1140. When all times
	// fall on one exact hour, both ends meet and an hour is added to keep the axis from having no
	// length.
	l.start = first / hour * hour;
	l.end = (last + hour - 1) / hour * hour;
	if (l.end == l.start)
		l.end += hour;
}

chart_layout layout_of(const train_harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const shown_trains &shown, const service_day &day)
{
	chart_layout l{};
	size_t longest = 0;
	for (int s : line.stations)
		longest = std::max(longest, characters_of(h.stations.names[s]));
	// Names count for at most 40 characters, so the margin stops growing at 280 px.
	l.name_room = station_character_width * static_cast<int>(std::min<size_t>(longest, longest_station_room));
	l.left = 16 + l.name_room;
	// The order matters: x_of needs both l.left and l.start, and the width needs l.right.
	span_of(shown, day, l);
	l.right = static_cast<int>(x_of(l, l.end));
	// With a last height of 300 the line ends at 352 and the chart is 448 high. Without stations
	// the line ends at top_room, which layout_is_sound still accepts.
	l.line_bottom = top_room + (heights.empty() ? 0 : heights.back());
	l.width = l.right + 16 + l.name_room;
	l.height = l.line_bottom + below_line_room;
	return l;
}

// The class number is the kind's index in kinds.names, the same number that put_head gives the
// kind's arrow marker.
void put_kind_styles(svg_output &out, const train_kinds &kinds)
{
	for (size_t k = 0; k < kinds.names.size(); k++) {
		kind_style style = style_of_kind(k);
		svg_put(out, ".k");
		put_number(out, static_cast<long long>(k));
		svg_put(out, " polyline { stroke: ");
		svg_put(out, style.colour);
		if (*style.dash != '\0') {
			svg_put(out, "; stroke-dasharray: ");
			svg_put(out, style.dash);
		}
		svg_put(out, " }\n.k");
		put_number(out, static_cast<long long>(k));
		svg_put(out, " text { fill: ");
		svg_put(out, style.colour);
		svg_put(out, " }\n");
	}
}

void put_head(svg_output &out, const chart_layout &l, const std::string &title, const train_kinds &kinds)
{
	svg_put(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
		"<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"");
	// The size and the viewBox carry the same numbers, so one unit is one pixel at natural size.
	// Both are written here, so l.width must be final by now.
	put_number_attribute(out, "width", l.width);
	put_number_attribute(out, "height", l.height);
	svg_put(out, " viewBox=\"0 0 ");
	put_number(out, l.width);
	svg_put(out, " ");
	put_number(out, l.height);
	svg_put(out, "\" font-family=\"sans-serif\" font-size=\"12\">\n<title>");
	put_escaped(out, title);
	svg_put(out, "</title>\n<style type=\"text/css\">\n"
		"polyline { fill: none; stroke-width: 2; stroke-linejoin: round; stroke-linecap: round }\n"
		".trains circle { fill: #000000; fill-opacity: 0 }\n"
		".station-names text { stroke: #ffffff; stroke-width: 3; stroke-opacity: 0.8; paint-order: stroke }\n");
	put_kind_styles(out, kinds);
	svg_put(out, "</style>\n<defs>\n");
	// The mark at an end where a train runs on off the line: an arrow
	// along the line, in the colour of the train's kind.
	for (size_t k = 0; k < kinds.names.size(); k++) {
		// An SVG 1.1 marker does not take the colour of the line that uses it, so each kind needs
		// a marker of its own.
		svg_put(out, "<marker id=\"runs-on-k");
		put_number(out, static_cast<long long>(k));
		svg_put(out, "\" viewBox=\"0 0 10 10\" refX=\"2\" refY=\"5\" markerWidth=\"6\" markerHeight=\"6\" "
			"orient=\"auto\"><path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\"");
		svg_put(out, style_of_kind(k).colour);
		svg_put(out, "\"/></marker>\n");
	}
	svg_put(out, "</defs>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
}

// Each train's place for its label, found before anything is drawn, and
// the counts of the trains left out of the window or without room.
std::vector<label_spot> place_labels(const chart_frame &frame, chart_counts &counts)
{
	const shown_trains &shown = frame.shown;
	// Entries start with `placed` false, and a train outside the window keeps that without being
	// counted in without_label.
	std::vector<label_spot> labels(shown.trains.size());
	std::vector<pixel_point> path;
	// One grid serves the whole loop, so trains are offered places in index order.
	label_grid grid;
	for (size_t i = 0; i < shown.trains.size(); i++) {
		bool cut = false;
		// Train i owns the points from first_point[i] up to first_point[i + 1]: with 0, 3, 7 the
		// second train has points 3 to 6. The final entry closes the last train.
		train_path(frame.l, frame.heights, shown.points.data() + shown.first_point[i],
			shown.first_point[i + 1] - shown.first_point[i], shown.shift[i], path, &cut);
		if (path.empty()) {
			counts.outside_window++;
			continue;
		}
		counts.cut_at_window += cut;
		labels[i] = place_label(grid, frame.l, path, frame.h.trains[shown.trains[i]].name);
		counts.without_label += !labels[i].placed;
	}
	return labels;
}

void put_trains(svg_output &out, const chart_frame &frame, const std::vector<label_spot> &labels)
{
	const shown_trains &shown = frame.shown;
	std::vector<pixel_point> path;
	svg_put(out, "<g class=\"trains\">\n");
	for (size_t i = 0; i < shown.trains.size(); i++) {
		bool cut = false;
		// The path is worked out again with the arguments that place_labels used, so labels[i]
		// fits it and the same trains are skipped. Change both calls together.
		train_path(frame.l, frame.heights, shown.points.data() + shown.first_point[i],
			shown.first_point[i + 1] - shown.first_point[i], shown.shift[i], path, &cut);
		if (!path.empty())
			put_train(out, frame, i, path, labels[i]);
	}
	svg_put(out, "</g>\n");
}

} // namespace

void put_escaped(svg_output &out, const std::string &text)
{
	// Text without any of XML's five special characters goes out as it is; other text is escaped
	// in a copy first.
	bool plain = std::none_of(text.begin(), text.end(),
		[](char c) { return c == '<' || c == '>' || c == '&' || c == '"' || c == '\''; });
	if (plain) {
		svg_put(out, text);
		return;
	}
	std::string escaped;
	append_escaped(escaped, text);
	svg_put(out, escaped);
}

void draw_chart(FILE *file, const train_harvest &h, const chart_line &line, const std::vector<long long> &heights,
	const shown_trains &shown, chart_counts &counts, const service_day &day)
{
	auto out = std::make_unique<svg_output>();
	out->file = file;
	chart_layout l = layout_of(h, line, heights, shown, day);
	assert(layout_is_sound(l));
	assert(heights_rise(heights) && heights.size() == line.stations.size());
	std::string title = "skedlchart";
	if (!line.stations.empty())
		title += ": " + h.stations.names[line.stations.front()] + " \xE2\x80\x93 " + h.stations.names[line.stations.back()];
	// The frame refers to `l` and does not copy it, so the widening below reaches put_trains too.
	chart_frame frame{h, line, heights, shown, l};
	std::vector<label_spot> labels = place_labels(frame, counts);
	// Must follow place_labels, which fills in the counts: 40 shown trains with 6 outside the
	// window are stated as 34. The width allows 7 px for each byte of the caption and 32 for
	// margins, so 100 bytes need 732 px.
	std::string caption = chart_caption(static_cast<int>(shown.trains.size()) - counts.outside_window, counts);
	// Wide enough for the caption, whose characters are at most 0.6 em
	// wide mostly.
	l.width = std::max<long long>(l.width, 32 + static_cast<long long>(caption.size()) * 7);
	put_head(*out, l, title, shown.kinds);
	put_axes(*out, h, line, heights, l);
	put_trains(*out, frame, labels);
	// With the line's end at 352, the legend is put at 412 and the caption at 436, inside the
	// height of 448.
	put_legend(*out, shown.kinds, l.line_bottom + label_room + 40);
	svg_put(*out, "<text class=\"caption\" x=\"16\" y=\"");
	put_number(*out, l.height - 12);
	svg_put(*out, "\" fill=\"#202020\">");
	put_escaped(*out, caption);
	svg_put(*out, "</text>\n</svg>\n");
	flush_svg(*out);
}
