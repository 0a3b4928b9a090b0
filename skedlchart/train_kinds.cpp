/*
 * Groups trains by the letters that begin their names and numbers the groups, from which their
 * styles follow. The distinct kinds are gathered in a sorted map before any is numbered, so
 * numbers and styles do not depend on the order of the trains.
 */
#include "skedlchart/train_kinds.h"

#include "skedlchart/chart_colours.h"

#include <map>

namespace {

constexpr kind_style colours[] = {
	{kind_colour_0, ""},
	{kind_colour_1, ""},
	{kind_colour_2, ""},
	{kind_colour_3, ""},
};
constexpr const char *dashes[] = {"", "9 4", "2 3", "12 3 2 3"};
constexpr size_t colour_count = sizeof colours / sizeof colours[0];
static_assert(colour_count == kind_colour_count, "each colour of the palette is used");
constexpr size_t dash_count = sizeof dashes / sizeof dashes[0];

bool is_letter(char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::string_view kind_of(std::string_view name)
{
	size_t end = 0;
	while (end < name.size() && is_letter(name[end]))
		end++;
	return name.substr(0, end);
}

kind_style style_of_kind(size_t index)
{
	kind_style style = colours[index % colour_count];
	// Index 6 takes colour 2 and dash 1; from index 16 on the styles repeat.
	style.dash = dashes[index / colour_count % dash_count];
	return style;
}

train_kinds kinds_of(const std::vector<std::string_view> &names)
{
	std::map<std::string_view, int> numbered;
	for (std::string_view name : names)
		numbered.emplace(kind_of(name), 0);
	train_kinds kinds;
	for (auto &[kind, number] : numbered) {
		number = static_cast<int>(kinds.names.size());
		kinds.names.emplace_back(kind);
	}
	kinds.counts.assign(kinds.names.size(), 0);
	kinds.of_train.reserve(names.size());
	for (std::string_view name : names) {
		// The first loop entered every kind, so this lookup never adds one and the number is a
		// valid index into the counts.
		int number = numbered[kind_of(name)];
		kinds.of_train.push_back(number);
		kinds.counts[number]++;
	}
	return kinds;
}
