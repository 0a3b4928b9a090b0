// What the readers of saved pages need to know of HTML tags.
#pragma once
#include "common/ascii.h"

#include <cstddef>
#include <string_view>

// True when the tag name at `at` (just after "<") is `name`, in any case,
// ended by a blank or ">".
constexpr bool tag_named(std::string_view text, size_t at, std::string_view name)
{
	if (at > text.size() || !begins_ignoring_case(text.substr(at), name) || text.size() - at == name.size())
		return false;
	char after = text[at + name.size()];
	return after == '>' || is_space(after);
}
