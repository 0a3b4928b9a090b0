// Each train as it is drawn: a group of the train's kind with its title,
// its line, its label and a title for each stop.
#include "skedlchart/chart_trains.h"

#include "skedlchart/chart_text.h"

namespace {

void put_point(svg_output &out, const pixel_point &p)
{
	put_number(out, p.x);
	svg_put(out, ",");
	put_number(out, p.y);
}

void put_line(svg_output &out, const shown_trains &shown, size_t index, const std::vector<pixel_point> &path)
{
	// SVG's y grows downwards, so a last point with the larger y means a train going down the
	// chart; equal heights count as down. The path must not be empty.
	bool downwards = path.back().y >= path.front().y;
	svg_put(out, "<polyline class=\"");
	svg_put(out, downwards ? "down" : "up");
	svg_put(out, "\"");
	// The marks: where the train comes from off the line, and where it
	// runs on.
	for (int end = 0; end < 2; end++) {
		// End 0 is the first point of the path and end 1 the last; the marker's id carries the
		// train's kind, so each kind needs its own marker in the document.
		if (!(end == 0 ? shown.runs_on_before : shown.runs_on_after)[index])
			continue;
		svg_put(out, end == 0 ? " marker-start=\"url(#runs-on-k" : " marker-end=\"url(#runs-on-k");
		put_number(out, shown.kinds.of_train[index]);
		svg_put(out, ")\"");
	}
	svg_put(out, " points=\"");
	for (size_t i = 0; i < path.size(); i++) {
		if (i > 0)
			svg_put(out, " ");
		put_point(out, path[i]);
	}
	svg_put(out, "\"/>");
}

void put_stops(svg_output &out, const chart_frame &f, size_t index)
{
	const train_point *points = f.shown.points.data() + f.shown.first_point[index];
	// The points of all trains shown lie in one block, and the next entry of first_point ends this
	// train's run, so first_point needs one entry more than there are trains.
	size_t count = f.shown.first_point[index + 1] - f.shown.first_point[index];
	int shift = f.shown.shift[index];
	for (size_t i = 0; i < count; i++) {
		const train_point &p = points[i];
		int arrival = p.arrival + shift, departure = p.departure + shift;
		// A stop is left out only when the whole of it lies outside the window; one that overlaps
		// an edge is kept.
		if (departure < f.l.start || arrival > f.l.end)
			continue;
		// With a window from 360, a stop from 355 to 365 gets its circle at 360, while its title
		// still says arrival 05:55.
		int shown_at = arrival < f.l.start ? f.l.start : arrival;
		svg_put(out, "<circle cx=\"");
		put_number(out, x_of(f.l, shown_at));
		svg_put(out, "\" cy=\"");
		put_number(out, top_room + f.heights[p.place]);
		// "Bourg: arrival 07:30, departure 07:32"
		svg_put(out, "\" r=\"4\"><title>");
		put_escaped(out, f.h.stations.names[f.line.stations[p.place]]);
		svg_put(out, ": arrival ");
		svg_put(out, clock_text(arrival));
		svg_put(out, ", departure ");
		svg_put(out, clock_text(departure));
		svg_put(out, "</title></circle>");
	}
}

} // namespace

void put_train(svg_output &out, const chart_frame &f, size_t index, const std::vector<pixel_point> &path,
	const label_spot &label)
{
	assert(layout_is_sound(f.l));
	assert(index < f.shown.trains.size() && path_within(f.l, path));
	// `index` counts the trains shown and also serves their kinds, shifts and points; only the
	// harvest's own record needs this step through shown.trains.
	const train_run &t = f.h.trains[f.shown.trains[index]];
	svg_put(out, "<g class=\"k");
	put_number(out, f.shown.kinds.of_train[index]);
	svg_put(out, "\"><title>");
	put_escaped(out, train_title(f.h, t));
	svg_put(out, "</title>");
	put_line(out, f.shown, index, path);
	if (label.placed) {
		svg_put(out, "<text");
		put_number_attribute(out, "x", label.x);
		put_number_attribute(out, "y", label.y);
		svg_put(out, " font-size=\"11\">");
		put_escaped(out, t.name);
		svg_put(out, "</text>");
	}
	// SVG paints in document order, so the circles come last to lie over the line and the label.
	put_stops(out, f, index);
	svg_put(out, "</g>\n");
}

void put_legend(svg_output &out, const train_kinds &kinds, long long y)
{
	svg_put(out, "<g class=\"legend\">\n");
	long long x = 16;
	for (size_t k = 0; k < kinds.names.size(); k++) {
		svg_put(out, "<g class=\"k");
		put_number(out, static_cast<long long>(k));
		svg_put(out, "\"><polyline points=\"");
		put_point(out, {x, y - 4});
		svg_put(out, " ");
		put_point(out, {x + 28, y - 4});
		svg_put(out, "\"/><text x=\"");
		put_number(out, x + 34);
		svg_put(out, "\" y=\"");
		put_number(out, y);
		svg_put(out, "\">");
		// The kind without a name is listed as "other".
		std::string text = kinds.names[k].empty() ? std::string("other") : kinds.names[k];
		text += " (" + std::to_string(kinds.counts[k]) + ")";
		put_escaped(out, text);
		svg_put(out, "</text></g>\n");
		// Each entry moves x on by its sample line, 7 pixels a byte of text and a gap: "IC (12)"
		// has 7 bytes, so x goes from 16 to 115.
		x += 34 + static_cast<long long>(text.size()) * 7 + 16;
	}
	svg_put(out, "</g>\n");
}
