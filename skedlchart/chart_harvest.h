// The chart of a harvest, drawn as the command line chose.
#pragma once
#include "skedlchart/harvest.h"

#include <cstdio>

// How the chart is made: the command line's choices.
struct chart_options {
	const char *ends = nullptr; // "FROM,TO" of -e, or null
	bool equal_spacing = false; // -s equal
	const char *begin = nullptr;  // "HH:MM" of -b: the start of the service day, or null
	const char *window = nullptr; // "HH:MM-HH:MM" of -w, or null
};

// Draws the chart of `h` on `file`. False, having drawn nothing, when
// the stations of -e are not linked by the trains or -w names no window
// (and says so on standard error).
bool chart_harvest(FILE *file, const train_harvest &h, const chart_options &options);
