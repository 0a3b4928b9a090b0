// The two searches of the page buffer and the plain-string search.
//
// Every stored line is at most 2047 bytes and ends with a NUL, so the
// searches walk the page one line at a time with strlen and memchr; a
// match never spans a line end, which makes this exact.
#include "boardscrape/pages/page_buffer.h"

#include <cstring>
#include <functional>

namespace {

unsigned char fold_case(unsigned char byte)
{
	return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// True when `pattern` stands at `at`, ignoring the case of A-Z. A NUL or
// an end mark in the page ends the comparison without a match.
bool matches_at(const char *at, const char *pattern)
{
	for (; *pattern != '\0'; at++, pattern++) {
		unsigned char byte = *at;
		if (byte == '\0' || byte == end_mark || fold_case(byte) != fold_case(*pattern))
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

// The next `byte` in [from, end), or end. `cache` keeps the last answer so
// that no stretch of the run is scanned twice.
const char *next_byte(char byte, const char *from, const char *end, const char *&cache)
{
	if (cache == nullptr || cache < from) {
		const void *hit = memchr(from, byte, static_cast<size_t>(end - from));
		cache = hit != nullptr ? static_cast<const char *>(hit) : end;
	}
	return cache;
}

// The first place in [begin, end) where `pattern` (of length n, n > 0)
// stands wholly inside the run, or null.
const char *find_in_run(const char *begin, const char *end, const char *pattern, size_t n)
{
	if (static_cast<size_t>(end - begin) < n)
		return nullptr;
	const char *limit = end - n + 1;
	char lower = static_cast<char>(fold_case(pattern[0]));
	char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - ('a' - 'A')) : lower;
	const char *next_lower = nullptr;
	const char *next_upper = nullptr;
	for (const char *from = begin; from < limit;) {
		const char *candidate = next_byte(lower, from, limit, next_lower);
		if (upper != lower) {
			const char *other = next_byte(upper, from, limit, next_upper);
			if (other < candidate)
				candidate = other;
		}
		if (candidate == limit)
			return nullptr;
		if (matches_at(candidate, pattern))
			return candidate;
		from = candidate + 1;
	}
	return nullptr;
}

} // namespace

const char *find_line_start(const char *position, const char *pattern)
{
	if (!in_page(position))
		return nullptr;
	size_t n = strlen(pattern);
	const char *at = position;
	for (;;) {
		if (matches_at(at, pattern))
			return at + n;
		if (*at == end_mark)
			return nullptr;
		size_t length = strlen(at);
		if (memchr(at, end_mark, length) != nullptr)
			return nullptr;
		at += length + 1;
		while (*at == ' ')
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
	for (const char *line = position; *line != end_mark;) {
		size_t length = strlen(line);
		const void *mark = memchr(line, end_mark, length);
		const char *run_end = mark != nullptr ? static_cast<const char *>(mark) : line + length;
		const char *hit = find_in_run(line, run_end, pattern, n);
		if (hit != nullptr)
			return hit + n;
		if (mark != nullptr)
			return nullptr;
		line += length + 1;
	}
	return nullptr;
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
