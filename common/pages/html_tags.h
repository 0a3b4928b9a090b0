// What the readers of saved pages need to know of HTML text: the byte
// order mark that a UTF-8 file may begin with, and tag names.
#pragma once
#include "common/text/ascii.h"

#include <cstddef>
#include <string_view>

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The length of the byte order mark that `text` begins with: 0 or 3.
constexpr size_t byte_order_mark_length(std::string_view text)
{
	return text.substr(0, byte_order_mark.size()) == byte_order_mark ? byte_order_mark.size() : 0;
}

// True when the tag name at `at` (just after "<") is `name`, in any case,
// ended by a blank or ">".
constexpr bool tag_named(std::string_view text, size_t at, std::string_view name)
{
	if (at > text.size() || !begins_ignoring_case(text.substr(at), name) || text.size() - at == name.size())
		return false;
	char after = text[at + name.size()];
	return after == '>' || is_space(after);
}
