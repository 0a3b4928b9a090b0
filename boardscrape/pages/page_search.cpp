// The two searches of the page buffer and the plain-string search.
//
// What they do, in plain terms:
//
//     find_text(p, pat):       for q = p, p + 1, ... up to the first byte 127:
//                                  if pat stands at q (case of A-Z aside,
//                                  within q's line): return q + len(pat)
//     find_line_start(p, pat): try p itself, then the first non-blank byte
//                              of each later line, the same way
//
// How they are faster than that (figures and the tricks dropped:
// byte_scan.h):
// - find_text scans for the pattern's rarest byte together with its next
//   rarest (the plan, search_plan.h) over the whole stretch up to the
//   first byte 127, 16 bytes at a time, and compares a candidate only
//   up to its line end (NUL), so a match never spans lines.
// - find_line_start searches the same way and keeps the first match that
//   begins a line (after its blanks), rather than stepping to each line's
//   end: as such a pattern does not begin with a blank, the blanks before
//   each candidate are looked back over once.
//   measured: board, +26% (against stepping through every line)
#include "boardscrape/pages/page_search.h"

#include "boardscrape/pages/byte_scan.h"
#include "common/text/ascii.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace {

// True when `pattern` stands at `at`, ignoring the case of A-Z. A NUL or
// an end mark in the page ends the comparison without a match.
bool matches_at(const char *at, const char *pattern)
{
	for (; *pattern != '\0'; at++, pattern++) {
		char byte = *at;
		if (byte == end_mark || !same_ignoring_case(byte, *pattern))
			return false;
	}
	return true;
}

// The first byte 127 at or after `position`, which lies in the page: where
// every search from there ends.
const char *stop_after(const page_buffer &page, const char *position)
{
	const char *stop = page.first_stop;
	if (position <= stop)
		return stop;
	const char *end = page.end;
	return static_cast<const char *>(memchr(position, end_mark, static_cast<size_t>(end - position) + 1));
}

// The first place in [begin, end) where the planned pattern stands wholly
// inside the run and inside one line, or null. Candidates come in order of
// their anchor byte, so the first match found is the first in the run.
// The second byte lies inside the run wherever the anchor's place allows
// a match.
const char *find_in_run(const char *begin, const char *end, const search_plan &plan)
{
	size_t n = plan.length;
	if (static_cast<size_t>(end - begin) < n)
		return nullptr;
	size_t k = plan.anchor;
	const char *anchor_limit = end - n + 1 + k;
	for (const char *from = begin + k; from < anchor_limit;) {
		const char *anchor = n > 1 ? find_folded_pair(from, anchor_limit, plan.anchor_lower, plan.apart,
							      plan.second_lower)
					   : find_folded(from, anchor_limit, plan.anchor_lower);
		if (anchor == anchor_limit)
			return nullptr;
		if (matches_at(anchor - k, plan.pattern))
			return anchor - k;
		from = anchor + 1;
	}
	return nullptr;
}

// True when `at` is `position` itself or the first non-blank byte of a
// line that begins after `position`'s line end or later.
bool starts_line_after(const char *at, const char *position)
{
	const char *line_start = at;
	while (line_start > position && line_start[-1] == ' ')
		line_start--;
	return at == position || (line_start > position && line_start[-1] == '\0');
}

// The first match at or after `from` that begins a line after `from`'s
// line, as starts_line_after tells; null when none comes before `stop`.
const char *search_line_starts(const char *from, const char *stop, const search_plan &plan)
{
	for (const char *after = from;;) {
		const char *hit = find_in_run(after, stop, plan);
		if (hit == nullptr)
			return nullptr;
		if (starts_line_after(hit, from))
			return hit + plan.length;
		after = hit + 1;
	}
}

} // namespace

const char *find_line_start(const page_buffer &page, const char *position, const search_plan &plan)
{
	assert(page_invariants_hold(page));
	if (!in_page(page, position))
		return nullptr;
	const char *stop = stop_after(page, position);
	if (plan.length == 0)
		return position;
	if (*plan.pattern != ' ')
		return search_line_starts(position, stop, plan);
	// A pattern that begins with a blank can only stand at the position
	// itself, or where a line's blanks end in a blank it does not take:
	// each line is tried in turn.
	const char *end = page.end;
	for (const char *at = position; at != stop;) {
		if (matches_at(at, plan.pattern))
			return at + plan.length;
		at = find_nul(at, end);
		if (at == end || at > stop)
			return nullptr;
		at++;
		while (is_blank(*at))
			at++;
	}
	return nullptr;
}

const char *find_line_start(const page_buffer &page, const char *position, const char *pattern)
{
	return find_line_start(page, position, plan_of(pattern));
}

const char *find_text(const page_buffer &page, const char *position, const search_plan &plan)
{
	assert(page_invariants_hold(page));
	if (!in_page(page, position) || *position == end_mark)
		return nullptr;
	if (plan.length == 0)
		return position;
	const char *hit = find_in_run(position, stop_after(page, position), plan);
	return hit != nullptr ? hit + plan.length : nullptr;
}

const char *find_text(const page_buffer &page, const char *position, const char *pattern)
{
	return find_text(page, position, plan_of(pattern));
}

const char *find_text_in_string(const char *text, const char *pattern)
{
	if (text == nullptr)
		return nullptr;
	search_plan plan = plan_of(pattern);
	if (plan.length == 0)
		return text;
	const char *hit = find_in_run(text, text + strlen(text), plan);
	return hit != nullptr ? hit + plan.length : nullptr;
}
