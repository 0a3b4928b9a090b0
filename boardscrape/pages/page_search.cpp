// The two searches of the page buffer and the plain-string search, and
// the searches made together: find_each.
//
// find_text looks for the pattern's rarest byte, in either case and
// together with its next rarest one (the pattern's plan, search_plan.h),
// over the whole stretch up to the first byte 127 with one scan
// (byte_scan.h); a candidate is compared only up to its line end (NUL), so
// a match never spans lines. find_line_start steps through the next few
// lines, finding each line's end with one scan, then searches the same
// way as find_text and keeps the first match that begins a line (after
// its blanks); as such a pattern does not begin with a blank, the blanks
// before each candidate are looked back over once. find_each looks for
// the rarest neighbouring pairs of a few patterns at once, in one scan.
#include "boardscrape/pages/page_search.h"

#include "boardscrape/pages/byte_scan.h"
#include "boardscrape/pages/page_buffer.h"
#include "common/ascii.h"

#include <cstdint>
#include <cstring>
#include <functional>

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

// False when the planned pattern surely does not stand at `at`, from its
// first two bytes compared at once; `at + 1` must be readable. A pattern
// of fewer than two bytes is always let through.
bool head_may_match(const char *at, const search_plan &plan)
{
	if (plan.length < 2)
		return true;
	uint16_t bytes, fold, want;
	memcpy(&bytes, at, 2);
	memcpy(&fold, plan.head_fold, 2);
	memcpy(&want, plan.head_want, 2);
	return (bytes | fold) == want;
}

bool in_page(const char *position)
{
	const char *start = page_start();
	std::less_equal<const char *> at_or_before;
	return position != nullptr && start != nullptr && at_or_before(start, position) &&
	       at_or_before(position, page_end_mark());
}

// The first byte 127 at or after `position`, which lies in the page: where
// every search from there ends.
const char *stop_after(const char *position)
{
	const char *stop = page_first_stop();
	if (position <= stop)
		return stop;
	const char *end = page_end_mark();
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

// Lines that find_line_start steps through one by one before it searches:
// the line sought is most often one of the next few.
constexpr int walked_lines = 8;

} // namespace

const char *find_line_start(const char *position, const search_plan &plan)
{
	if (!in_page(position))
		return nullptr;
	const char *pattern = plan.pattern;
	size_t n = plan.length;
	bool searchable = n > 0 && *pattern != ' ';
	const char *stop = stop_after(position);
	const char *end = page_end_mark();
	const char *at = position;
	for (int line = 0;; line++) {
		if (at == stop)
			return n == 0 ? at : nullptr;
		if (head_may_match(at, plan) && matches_at(at, pattern))
			return at + n;
		if (line == walked_lines && searchable)
			return search_line_starts(at, stop, plan);
		at = find_nul(at, end);
		if (at == end || at > stop)
			return nullptr;
		at++;
		while (is_blank(*at))
			at++;
	}
}

const char *find_line_start(const char *position, const char *pattern)
{
	return find_line_start(position, plan_of(pattern));
}

const char *find_text(const char *position, const search_plan &plan)
{
	if (!in_page(position) || *position == end_mark)
		return nullptr;
	if (plan.length == 0)
		return position;
	const char *hit = find_in_run(position, stop_after(position), plan);
	return hit != nullptr ? hit + plan.length : nullptr;
}

const char *find_text(const char *position, const char *pattern)
{
	return find_text(position, plan_of(pattern));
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

namespace {

// Sets up `query` for find_each's shared scan and returns 1, or answers it
// at once and returns 0: a position outside the page, or one where the
// search is over before it begins, and, on their own, an origin past the
// page's first byte 127, a pattern of one byte and a line start sought
// for a pattern that begins with a blank. An answered query's `searched`
// is null.
bool open_query(page_query &query, const char *stop)
{
	query.found = nullptr;
	query.searched = nullptr;
	if (!in_page(query.origin))
		return false;
	if (query.origin > stop || query.plan.length == 1 ||
	    (query.line_start && (query.plan.length == 0 || *query.plan.pattern == ' '))) {
		query.found = query.line_start ? find_line_start(query.origin, query.plan) : find_text(query.origin, query.plan);
		return false;
	}
	if (!query.line_start && (*query.origin == end_mark || query.plan.length == 0)) {
		query.found = *query.origin == end_mark ? nullptr : query.origin;
		return false;
	}
	query.searched = query.origin;
	return true;
}

// Where the match of `query` begins when its rarest neighbouring pair
// stands at `pair_at`, or null: the pattern there, from the origin on and
// wholly before `stop`, as the search from the origin takes it.
const char *match_around(const page_query &query, const char *pair_at, const char *stop)
{
	if (pair_at - query.origin < static_cast<ptrdiff_t>(query.plan.pair))
		return nullptr;
	const char *at = pair_at - query.plan.pair;
	bool holds = static_cast<size_t>(stop - at) >= query.plan.length && matches_at(at, query.plan.pattern) &&
		     (!query.line_start || starts_line_after(at, query.origin));
	return holds ? at : nullptr;
}

// The neighbouring pairs of the queries of `group` not yet answered.
neighbour_pairs pairs_sought(page_query *const *group, int count, int *query_of_pair)
{
	neighbour_pairs pairs{};
	for (int i = 0; i < count; i++) {
		if (group[i]->searched == nullptr)
			continue;
		const search_plan &plan = group[i]->plan;
		pairs.first[pairs.count] = static_cast<char>(plan.pattern[plan.pair] | 0x20);
		pairs.second[pairs.count] = static_cast<char>(plan.pattern[plan.pair + 1] | 0x20);
		query_of_pair[pairs.count++] = i;
	}
	return pairs;
}

// Answers the queries of `group`, opened by open_query, with one scan from
// the first origin to `stop`: for the places where one query's rarest
// neighbouring pair stands, all at once. A query's places come in order,
// so the first that holds its match is its answer; it is then left out.
void search_together(page_query *const *group, int count, const char *stop)
{
	const char *from = stop;
	for (int i = 0; i < count; i++)
		from = group[i]->origin < from ? group[i]->origin : from;
	int query_of_pair[most_pairs];
	neighbour_pairs pairs = pairs_sought(group, count, query_of_pair);
	while (pairs.count > 0) {
		const char *at = find_any_pair(from, stop, pairs);
		if (at == stop)
			break;
		bool answered = false;
		for (int pair = 0; pair < pairs.count; pair++) {
			page_query &query = *group[query_of_pair[pair]];
			const char *start = pair_stands_at(at, pairs, pair) ? match_around(query, at, stop) : nullptr;
			if (start != nullptr) {
				query.found = start + query.plan.length;
				query.searched = nullptr;
				answered = true;
			}
		}
		if (answered)
			pairs = pairs_sought(group, count, query_of_pair);
		from = at + 1;
	}
	for (int i = 0; i < count; i++)
		group[i]->searched = nullptr;
}

} // namespace

void find_each(page_query *queries, size_t count)
{
	const char *stop = page_first_stop();
	page_query *group[most_pairs];
	int grouped = 0;
	for (size_t i = 0; i < count; i++) {
		if (!open_query(queries[i], stop))
			continue;
		group[grouped++] = &queries[i];
		if (grouped == most_pairs) {
			search_together(group, grouped, stop);
			grouped = 0;
		}
	}
	if (grouped > 0)
		search_together(group, grouped, stop);
}
