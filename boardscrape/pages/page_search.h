// The plain text searches of the page buffer (page_buffer.h) that the
// page parsers are built from, and the same search within one string.
// Each search takes its pattern as a text or as the pattern's plan
// (search_plan.h), which a parser works out once for its own patterns.
//
// The searches ignore the case of the ASCII letters A-Z only, and a match
// never spans a line end (NUL) nor takes in the end mark. Every search
// given a null position returns null.
#pragma once
#include "boardscrape/pages/search_plan.h"

#include <cstddef>

// `pattern` at `position`, or at the first non-blank byte of a later
// line, where blanks are byte 32 only (a tab is not skipped); the position
// just past the match, or null.
const char *find_line_start(const char *position, const char *pattern);
const char *find_line_start(const char *position, const search_plan &plan);

// `pattern` anywhere at or after `position` in the page buffer; the
// position just past the match, or null. A position outside the page
// loaded last gives null.
const char *find_text(const char *position, const char *pattern);
const char *find_text(const char *position, const search_plan &plan);

// The same search within one NUL-ended text (not the page buffer): the
// match lies wholly inside the text.
const char *find_text_in_string(const char *text, const char *pattern);

// One search of what find_text or find_line_start would give from
// `origin`, made apart from the plain searches: by find_each among
// several, or by a match watch a stretch at a time as a parser reads on.
struct page_query {
	const char *origin;
	search_plan plan;
	bool line_start;      // find_line_start's match, else find_text's
	const char *found;    // the position just past the match once found, or null
	const char *searched; // no match begins in [origin, searched); null once
			      // the query is answered
};

// Answers every query with one scan of the page for a few of them at a
// time: each is sought by the two neighbouring bytes of its pattern that
// are rarest together, and every 16 bytes of the page are read once and
// compared with the pairs of all of them.
void find_each(page_query *queries, size_t count);

// The first match after a position that find_text or find_line_start
// would give, sought bit by bit as a parser reads on rather than with one
// scan of the page ahead of it. The parser asks whether a position lies
// before the match's end; a question searches a stretch just ahead of it
// only when the stretches searched so far do not answer it. Whether there
// is a match at all is asked first, from the page's end backwards, where
// the matches watched for (the end of a table, a board's closing
// sentence) stand.
struct match_watch {
	page_query query; // the search, from the watched position
	const char *stop; // the first byte 127 at or after it
	bool exists;      // the search finds a match
};

// The watch for find_text(position, pattern), and for
// find_line_start(position, pattern) with a pattern that is not empty and
// does not begin with a blank; `exists` tells whether that search gives a
// match, so whether the position just past it is null.
match_watch watch_for_text(const char *position, const char *pattern);
match_watch watch_for_text(const char *position, const search_plan &plan);
match_watch watch_for_line_start(const char *position, const char *pattern);
match_watch watch_for_line_start(const char *position, const search_plan &plan);

// Whether `position` (a position in the page, or null) lies before the
// position just past the watched match: false when there is no match.
// Positions may be asked in any order.
bool lies_before_match(match_watch *watch, const char *position);

// find_text_in_string in a text that the caller may change: the position
// returned lies in `text` and may be written through.
inline char *find_text_in_writable_string(char *text, const char *pattern)
{
	const char *found = find_text_in_string(text, pattern);
	return found != nullptr ? text + (found - text) : nullptr;
}
