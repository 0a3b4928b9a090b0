// A train's line in pixels, cut to the span of the chart.
#include "skedlchart/chart_path.h"

namespace {

void add_point(std::vector<pixel_point> &path, pixel_point p)
{
	if (path.empty() || path.back().x != p.x || path.back().y != p.y)
		path.push_back(p);
}

// The point of the run from `a` to `b` at `x`, which lies between them.
pixel_point at_x(pixel_point a, pixel_point b, long long x)
{
	if (b.x == a.x)
		return {x, a.y};
	return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}

// Adds the part of the run from `a` to `b` that lies between `from` and
// `to` on the time axis, if any.
void add_run(std::vector<pixel_point> &path, pixel_point a, pixel_point b, long long from, long long to)
{
	bool reversed = b.x < a.x;
	pixel_point low = reversed ? b : a, high = reversed ? a : b;
	if (high.x < from || low.x > to)
		return;
	pixel_point first = low.x < from ? at_x(low, high, from) : low;
	pixel_point last = high.x > to ? at_x(low, high, to) : high;
	add_point(path, reversed ? last : first);
	add_point(path, reversed ? first : last);
}

} // namespace

void train_path(const chart_layout &l, const std::vector<long long> &heights, const train_point *points, size_t count,
	int shift, std::vector<pixel_point> &path, bool *cut)
{
	assert(layout_is_sound(l));
	assert(heights_rise(heights));
	path.clear();
	for (size_t i = 0; i < count; i++) {
		long long y = top_room + heights[points[i].place];
		add_point(path, {x_of(l, points[i].arrival + shift), y});
		add_point(path, {x_of(l, points[i].departure + shift), y});
	}
	long long from = x_of(l, l.start), to = x_of(l, l.end);
	*cut = false;
	bool inside = true;
	for (const pixel_point &p : path)
		inside = inside && p.x >= from && p.x <= to;
	if (inside) {
		assert(path_within(l, path));
		return;
	}
	std::vector<pixel_point> whole;
	whole.swap(path);
	*cut = true;
	if (whole.size() == 1)
		return;
	for (size_t i = 1; i < whole.size(); i++)
		add_run(path, whole[i - 1], whole[i], from, to);
	assert(path_within(l, path));
}
