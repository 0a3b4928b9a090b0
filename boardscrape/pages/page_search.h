// The plain text searches of the page buffer (page_buffer.h) that the
// page parsers are built from, and the same search within one string.
// Each search takes its pattern as a text or as the pattern's plan
// (search_plan.h), which a parser works out once for its own patterns.
//
// The searches ignore the case of the ASCII letters A-Z only, and a match
// never spans a line end (NUL) nor takes in the end mark. Every search
// given a null position returns null. A search is given the page together
// with the position, so that it knows where the page's first byte 127 and
// its end mark lie, and returns null for a position outside that page.
#pragma once
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/search_plan.h"

#include <cstddef>

// `pattern` at `position`, or at the first non-blank byte of a later
// line, where blanks are byte 32 only (a tab is not skipped); the position
// just past the match, or null.
const char *find_line_start(const page_buffer &page, const char *position, const char *pattern);
const char *find_line_start(const page_buffer &page, const char *position, const search_plan &plan);

// `pattern` anywhere at or after `position` in `page`; the position just
// past the match, or null.
const char *find_text(const page_buffer &page, const char *position, const char *pattern);
const char *find_text(const page_buffer &page, const char *position, const search_plan &plan);

// The same search within one NUL-ended text (not the page buffer): the
// match lies wholly inside the text.
const char *find_text_in_string(const char *text, const char *pattern);

// find_text_in_string in a text that the caller may change: the position
// returned lies in `text` and may be written through.
inline char *find_text_in_writable_string(char *text, const char *pattern)
{
	const char *found = find_text_in_string(text, pattern);
	return found != nullptr ? text + (found - text) : nullptr;
}
