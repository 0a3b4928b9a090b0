// Kinds of train: the letters that begin a train's name ("IC", "RB",
// "TER", "GZ"), each drawn in its own style.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The letters A to Z and a to z that begin `name`; empty when it begins
// otherwise.
std::string_view kind_of(std::string_view name);

struct kind_style {
	const char *colour;
	const char *dash; // stroke-dasharray, or empty for a solid line
};

// The style of the kind numbered `index`: four colours, which stay apart
// in grey too (luminance about 73, 156, 105 and 45 of 255), then the same
// four dashed in turn, as many ways as there are dashes.
kind_style style_of_kind(size_t index);

struct train_kinds {
	std::vector<std::string> names; // in the order of their names
	std::vector<int> counts;        // trains of each kind
	std::vector<int> of_train;      // per train shown: its kind
};

// The kinds of the trains named, numbered in the order of their names.
train_kinds kinds_of(const std::vector<std::string_view> &names);
