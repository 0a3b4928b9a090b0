// The byte scans one byte at a time: the reference that every faster
// version must agree with, byte for byte, and the version that a
// processor without SSE2 runs. The tests run one table of cases through
// this version and through each faster one (byte_scan.h).
#pragma once
#include "common/text/ascii.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace plain_scan {

// The first byte in [from, end) that is `lower` when folded to lower
// case (A-Z to a-z), or end. `lower` must not be one of A-Z.
inline const char *find_folded(const char *from, const char *end, char lower)
{
	if (!is_lower(lower)) {
		const void *hit = memchr(from, lower, static_cast<size_t>(end - from));
		return hit != nullptr ? static_cast<const char *>(hit) : end;
	}
	for (; from < end; from++) {
		if (fold_lower(*from) == lower)
			return from;
	}
	return end;
}

// The first NUL in [from, end), or end.
inline const char *find_nul(const char *from, const char *end)
{
	for (; from < end; from++) {
		if (*from == '\0')
			return from;
	}
	return end;
}

// The first byte in [from, end) that is one of the bytes of `set`, or end.
template <size_t count>
inline const char *find_first_of(const char *from, const char *end, const char (&set)[count])
{
	for (; from < end; from++) {
		for (size_t i = 0; i < count; i++) {
			if (*from == set[i])
				return from;
		}
	}
	return end;
}

// The first place `at` in [from, end) where the byte at `at` folds to
// `lower` and the byte at `at + apart` folds to `other_lower`, or end.
// Neither may be one of A-Z. Every byte from from + apart to
// end + apart - 1 must be readable.
inline const char *find_folded_pair(const char *from, const char *end, char lower, ptrdiff_t apart,
				    char other_lower)
{
	for (; from < end; from++) {
		if (fold_lower(*from) == lower && fold_lower(from[apart]) == other_lower)
			return from;
	}
	return end;
}

// Plain line ends cut 64 bytes at a time. A chunk of 64 bytes is plain
// when it holds no NUL and no byte 127 and none of its line feeds follows
// a carriage return; its line feeds all become NULs. Sets `first_feed`
// and `last_feed` to the offsets in the chunk of its first and last line
// feed (64 when it has none) and returns true for a plain chunk; a
// chunk that is not plain is left as it is and gives false.
// `carriage_before` tells whether the byte before the chunk is a
// carriage return of the same line; a chunk whose first line feed lies at `feed_limit` or later is
// not plain either.
inline bool cut_plain_chunk(char *chunk, bool carriage_before, size_t feed_limit, unsigned *first_feed,
			   unsigned *last_feed)
{
	unsigned first = 64, last = 64;
	bool carriage = carriage_before;
	for (unsigned i = 0; i < 64; i++) {
		char byte = chunk[i];
		if (byte == '\0' || byte == '\x7f' || (byte == '\n' && carriage))
			return false;
		if (byte == '\n') {
			first = first == 64 ? i : first;
			last = i;
		}
		carriage = byte == '\r';
	}
	if (first != 64 && first >= feed_limit)
		return false;
	for (unsigned i = first; i < 64 && i <= last; i++) {
		if (chunk[i] == '\n')
			chunk[i] = '\0';
	}
	*first_feed = first;
	*last_feed = last;
	return true;
}

} // namespace plain_scan
