// A train's line in pixels, cut at the edges of the span drawn.
#pragma once
#include "skedlchart/chart_layout.h"

#include <vector>

// The line of a shown train in pixels, through the arrival and the
// departure of each point, cut at the edges of the span drawn. Empty when
// no part of it lies in the span; `cut` says whether an edge cut it.
void train_path(const chart_layout &l, const std::vector<long long> &heights, const train_point *points, size_t count,
	int shift, std::vector<pixel_point> &path, bool *cut);
