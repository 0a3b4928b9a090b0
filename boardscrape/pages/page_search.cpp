// The two searches of the page buffer and the plain-string search.
//
// find_text looks for the pattern's first byte with memchr over the whole
// stretch up to the first byte 127, and a candidate is compared only up to
// its line end (NUL), so a match never spans lines. find_line_start
// steps from line to line with strlen.
#include "boardscrape/pages/page_search.h"

#include "boardscrape/pages/page_buffer.h"
#include "common/ascii.h"

#include <cstring>
#include <functional>

namespace {

// True when `pattern` stands at `at`, ignoring the case of A-Z. A NUL or
// an end mark in the page ends the comparison without a match.
bool matches_at(const char *at, const char *pattern)
{
	for (; *pattern != '\0'; at++, pattern++) {
		char byte = *at;
		if (byte == '\0' || byte == end_mark || fold_lower(byte) != fold_lower(*pattern))
			return false;
	}
	return true;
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

// The next `byte` in [from, end), or end. `cache` keeps the last answer of
// memchr so that no stretch of the run is scanned twice.
const char *next_byte(char byte, const char *from, const char *end, const char *&cache)
{
	if (cache == nullptr || cache < from) {
		const void *hit = memchr(from, byte, static_cast<size_t>(end - from));
		cache = hit != nullptr ? static_cast<const char *>(hit) : end;
	}
	return cache;
}

// The next byte in [from, end) that is `lower` or `upper`, or end.
const char *next_candidate(const char *from, const char *end, char lower, char upper,
			   const char *&next_lower, const char *&next_upper)
{
	const char *candidate = next_byte(lower, from, end, next_lower);
	if (upper != lower) {
		const char *other = next_byte(upper, from, end, next_upper);
		if (other < candidate)
			candidate = other;
	}
	return candidate;
}

// The byte of the pattern that candidates are sought by: its first one
// that is not a letter, which is one byte to look for instead of two
// cases, else its first byte.
size_t anchor_of(const char *pattern, size_t n)
{
	for (size_t k = 0; k < n; k++) {
		if (!is_letter(pattern[k]))
			return k;
	}
	return 0;
}

// The first place in [begin, end) where `pattern` (of length n, n > 0)
// stands wholly inside the run and inside one line, or null. Candidates
// come in order of their anchor byte, so the first match found is the
// first in the run.
const char *find_in_run(const char *begin, const char *end, const char *pattern, size_t n)
{
	if (static_cast<size_t>(end - begin) < n)
		return nullptr;
	size_t k = anchor_of(pattern, n);
	const char *anchor_limit = end - n + 1 + k;
	char lower = fold_lower(pattern[k]);
	char upper = is_letter(lower) ? static_cast<char>(lower - ('a' - 'A')) : lower;
	const char *next_lower = nullptr;
	const char *next_upper = nullptr;
	for (const char *from = begin + k; from < anchor_limit;) {
		const char *anchor = next_candidate(from, anchor_limit, lower, upper, next_lower, next_upper);
		if (anchor == anchor_limit)
			return nullptr;
		if (matches_at(anchor - k, pattern))
			return anchor - k;
		from = anchor + 1;
	}
	return nullptr;
}

} // namespace

const char *find_line_start(const char *position, const char *pattern)
{
	if (!in_page(position))
		return nullptr;
	size_t n = strlen(pattern);
	const char *stop = stop_after(position);
	const char *at = position;
	for (;;) {
		if (matches_at(at, pattern))
			return at + n;
		if (at == stop)
			return nullptr;
		at += strlen(at);
		if (at > stop)
			return nullptr;
		at++;
		while (is_blank(*at))
			at++;
	}
}

const char *find_text(const char *position, const char *pattern)
{
	if (!in_page(position) || *position == end_mark)
		return nullptr;
	size_t n = strlen(pattern);
	if (n == 0)
		return position;
	const char *hit = find_in_run(position, stop_after(position), pattern, n);
	return hit != nullptr ? hit + n : nullptr;
}

const char *find_text_in_string(const char *text, const char *pattern)
{
	if (text == nullptr)
		return nullptr;
	size_t n = strlen(pattern);
	if (n == 0)
		return text;
	const char *hit = find_in_run(text, text + strlen(text), pattern, n);
	return hit != nullptr ? hit + n : nullptr;
}
