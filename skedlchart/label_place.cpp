#include "skedlchart/label_place.h"

#include <algorithm>

namespace {

constexpr long long cell_size = 64;
// Places tried along a train's line: the points where it meets the
// stations and the middles of its runs, as many as this, spread evenly
// from its start; four places around each.
constexpr size_t most_anchors = 12;
constexpr long long gap = 3; // between the line and the label's corner
// The width of a character of a label: 0.6 em by the measure of the
// boxes, widened to 0.65 em since the common sans-serif fonts draw digits
// about 0.64 em wide, so that labels stand apart as a browser draws them.
constexpr long long label_character_width_percent = 65;

size_t characters_of(const std::string &utf8)
{
	return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
		[](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A table of cells up to this many; a taller or wider plot is held by key.
constexpr long long most_table_cells = 1 << 20;

uint64_t cell_key(long long cx, long long cy)
{
	return (static_cast<uint64_t>(cx) << 32) ^ static_cast<uint32_t>(cy);
}

void set_up_table(label_grid &grid, const chart_layout &l)
{
	if (grid.columns > 0)
		return;
	grid.columns = l.right / cell_size + 2;
	grid.rows = (l.line_bottom + label_room) / cell_size + 2;
	if (grid.columns * grid.rows <= most_table_cells)
		grid.table.resize(static_cast<size_t>(grid.columns * grid.rows));
}

// The boxes of cell (cx, cy), or none when none is placed there.
const std::vector<label_box> *boxes_in(const label_grid &grid, long long cx, long long cy)
{
	if (!grid.table.empty())
		return &grid.table[static_cast<size_t>(cy * grid.columns + cx)];
	auto found = grid.cells.find(cell_key(cx, cy));
	return found == grid.cells.end() ? nullptr : &found->second;
}

std::vector<label_box> &boxes_to_fill(label_grid &grid, long long cx, long long cy)
{
	if (!grid.table.empty())
		return grid.table[static_cast<size_t>(cy * grid.columns + cx)];
	return grid.cells[cell_key(cx, cy)];
}

bool overlaps(const label_box &a, const label_box &b)
{
	return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

template <typename Visit> bool each_cell(const label_box &b, Visit visit)
{
	for (long long cy = b.y0 / cell_size; cy <= b.y1 / cell_size; cy++)
		for (long long cx = b.x0 / cell_size; cx <= b.x1 / cell_size; cx++)
			if (!visit(cx, cy))
				return false;
	return true;
}

bool is_free(const label_grid &grid, const label_box &b)
{
	return each_cell(b, [&](long long cx, long long cy) {
		const std::vector<label_box> *boxes = boxes_in(grid, cx, cy);
		if (boxes == nullptr)
			return true;
		for (const label_box &other : *boxes)
			if (overlaps(b, other))
				return false;
		return true;
	});
}

bool within_plot(const chart_layout &l, const label_box &b)
{
	return b.x0 >= l.left && b.x1 <= l.right && b.y0 >= top_room - label_room && b.y1 <= l.line_bottom + label_room;
}

// Anchor `k` of the `count` tried along `path`: the stations' points and
// the middles of the runs between them, in order, spread evenly.
pixel_point anchor_of(const std::vector<pixel_point> &path, size_t k, size_t count)
{
	size_t all = 2 * path.size() - 1;
	size_t at = count >= all ? k : k * (all - 1) / (count - 1);
	const pixel_point &p = path[at / 2];
	if (at % 2 == 0)
		return p;
	const pixel_point &q = path[at / 2 + 1];
	return {(p.x + q.x) / 2, (p.y + q.y) / 2};
}

} // namespace

label_box box_of_label(long long x, long long y, size_t characters)
{
	long long width = (static_cast<long long>(characters) * label_font_size * label_character_width_percent + 99) / 100;
	// Rounded out to whole pixels: 0.8 em and 0.2 em of 11 px.
	return {x, y - (label_font_size * 8 + 9) / 10, x + width, y + (label_font_size * 2 + 9) / 10};
}

label_spot place_label(label_grid &grid, const chart_layout &l, const std::vector<pixel_point> &path, const std::string &name)
{
	assert(layout_is_sound(l) && path_within(l, path));
	set_up_table(grid, l);
	size_t characters = characters_of(name);
	if (path.empty() || characters > 200)
		return {false, 0, 0};
	long long width = box_of_label(0, 0, characters).x1;
	size_t anchors = std::min(most_anchors, 2 * path.size() - 1);
	for (size_t k = 0; k < anchors; k++) {
		pixel_point a = anchor_of(path, k, anchors);
		// Above and to the right, below and to the right, then the same
		// to the left: a corner of the box beside the point.
		const pixel_point baselines[] = {{a.x + gap, a.y - gap - 3}, {a.x + gap, a.y + gap + 9},
			{a.x - gap - width, a.y - gap - 3}, {a.x - gap - width, a.y + gap + 9}};
		for (const pixel_point &at : baselines) {
			label_box b = box_of_label(at.x, at.y, characters);
			if (!within_plot(l, b) || !is_free(grid, b))
				continue;
			assert(within_plot(l, b) && b.x1 <= l.width && b.y1 <= l.height);
			each_cell(b, [&](long long cx, long long cy) {
				boxes_to_fill(grid, cx, cy).push_back(b);
				return true;
			});
			return {true, at.x, at.y};
		}
	}
	return {false, 0, 0};
}
