// The trains' lines, labels and stop titles, and the legend of the kinds.
#pragma once
#include "skedlchart/chart_layout.h"

#include <vector>

// Train `index` of those shown: its group with its title, its line (with
// a mark at an end where it runs on off the line), its label if placed,
// and a title for each stop in the span drawn.
void put_train(svg_output &out, const chart_frame &frame, size_t index, const std::vector<pixel_point> &path,
	const label_spot &label);

// The legend of the kinds, from `y` down.
void put_legend(svg_output &out, const train_kinds &kinds, long long y);
