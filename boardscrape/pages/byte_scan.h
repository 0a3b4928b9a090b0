// Scans of a stretch of bytes that look at each byte once: for a byte
// whatever its case, and for every line feed in turn. On x86-64 (where
// SSE2 is always there, with mingw-w64 too) they compare 16 bytes at a
// time, some 32 where the processor has AVX2; elsewhere byte by byte, or
// with memchr where the C library can.
#pragma once
#include "common/ascii.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_scan {

#if defined(__SSE2__)
// One bit per byte of the 16 at `at`: the bytes that, with `fold` or-ed
// in, equal `want`.
inline unsigned equal_mask(const char *at, __m128i fold, __m128i want)
{
	__m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
	return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, fold), want)));
}
#endif

} // namespace byte_scan

// The first byte in [from, end) that is `lower` when folded to lower
// case (A-Z to a-z), or end. `lower` must not be one of A-Z. A letter is
// found in either case with one compare: or-ing 0x20 into a byte gives
// a lower-case letter only for that letter and its upper case.
inline const char *find_folded(const char *from, const char *end, char lower)
{
	if (!is_lower(lower)) {
		const void *hit = memchr(from, lower, static_cast<size_t>(end - from));
		return hit != nullptr ? static_cast<const char *>(hit) : end;
	}
#if defined(__SSE2__)
	const __m128i fold = _mm_set1_epi8(0x20);
	const __m128i want = _mm_set1_epi8(lower);
	for (; end - from >= 32; from += 32) {
		unsigned mask = byte_scan::equal_mask(from, fold, want) |
				byte_scan::equal_mask(from + 16, fold, want) << 16;
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
#endif
	for (; from < end; from++) {
		if ((*from | 0x20) == lower)
			return from;
	}
	return end;
}

// The first NUL in [from, end), or end: the end of a page line, found
// inline, as lines are short and a library call would cost more than the
// scan.
inline const char *find_nul(const char *from, const char *end)
{
#if defined(__SSE2__)
	const __m128i none = _mm_setzero_si128();
	for (; end - from >= 16; from += 16) {
		unsigned mask = byte_scan::equal_mask(from, none, none);
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
#endif
	for (; from < end; from++) {
		if (*from == '\0')
			return from;
	}
	return end;
}

// The first byte in [from, end) that is one of the bytes of `set`, or
// end: where a run of bytes that are copied as they stand ends.
template <size_t count>
inline const char *find_first_of(const char *from, const char *end, const char (&set)[count])
{
#if defined(__SSE2__)
	__m128i wanted[count];
	for (size_t i = 0; i < count; i++)
		wanted[i] = _mm_set1_epi8(set[i]);
	for (; end - from >= 16; from += 16) {
		__m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
		__m128i found = _mm_cmpeq_epi8(bytes, wanted[0]);
		for (size_t i = 1; i < count; i++)
			found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, wanted[i]));
		unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
#endif
	for (; from < end; from++) {
		for (size_t i = 0; i < count; i++) {
			if (*from == set[i])
				return from;
		}
	}
	return end;
}

#if defined(__SSE2__)
namespace byte_scan {

// What a scan for two bytes of a pattern compares with: each byte folded
// to lower case (or-ing 0x20 where it is a letter) against its wanted
// value.
struct pair_compare {
	__m128i fold, want, other_fold, other_want;
};

inline pair_compare compare_pair(char lower, char other_lower)
{
	return pair_compare{_mm_set1_epi8(is_lower(lower) ? 0x20 : 0), _mm_set1_epi8(lower),
			    _mm_set1_epi8(is_lower(other_lower) ? 0x20 : 0), _mm_set1_epi8(other_lower)};
}

// One bit for each of the 16 places from `at` where both bytes stand.
inline unsigned pair_mask(const char *at, ptrdiff_t apart, const pair_compare &pair)
{
	return equal_mask(at, pair.fold, pair.want) & equal_mask(at + apart, pair.other_fold, pair.other_want);
}

} // namespace byte_scan
#endif

// The first place `at` in [from, end) where the byte at `at` folds to
// `lower` and the byte at `at + apart` folds to `other_lower`, or end.
// Neither may be one of A-Z. Every byte from from + apart to
// end + apart - 1 must be readable. Two bytes of a pattern together rule
// out far more places than its rarest byte alone.
inline const char *find_folded_pair(const char *from, const char *end, char lower, ptrdiff_t apart,
				    char other_lower)
{
#if defined(__SSE2__)
	const byte_scan::pair_compare pair = byte_scan::compare_pair(lower, other_lower);
	for (; end - from >= 32; from += 32) {
		unsigned mask = byte_scan::pair_mask(from, apart, pair) | byte_scan::pair_mask(from + 16, apart, pair) << 16;
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
	for (; end - from >= 16; from += 16) {
		unsigned mask = byte_scan::pair_mask(from, apart, pair);
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
#endif
	for (; from < end; from++) {
		if (fold_lower(*from) == lower && fold_lower(from[apart]) == other_lower)
			return from;
	}
	return end;
}

// Pairs of neighbouring bytes sought in one scan, each byte compared with
// 0x20 or-ed in: a letter then stands for itself in either case, and a
// few other bytes stand for one more each (a NUL for a blank, for
// instance), so that a place found still has to be compared with what is
// sought.
constexpr int most_pairs = 4;

struct neighbour_pairs {
	int count;
	char first[most_pairs];  // with 0x20 or-ed in
	char second[most_pairs]; // with 0x20 or-ed in
};

inline bool pair_stands_at(const char *at, const neighbour_pairs &pairs, int pair)
{
	return static_cast<char>(at[0] | 0x20) == pairs.first[pair] && static_cast<char>(at[1] | 0x20) == pairs.second[pair];
}

namespace byte_scan {

template <int count>
const char *find_any_pair_of(const char *from, const char *end, const neighbour_pairs &pairs)
{
#if defined(__SSE2__)
	const __m128i fold = _mm_set1_epi8(0x20);
	__m128i first[count], second[count];
	for (int pair = 0; pair < count; pair++) {
		first[pair] = _mm_set1_epi8(pairs.first[pair]);
		second[pair] = _mm_set1_epi8(pairs.second[pair]);
	}
	for (; end - from >= 16; from += 16) {
		__m128i here = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from)), fold);
		__m128i next = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 1)), fold);
		__m128i found = _mm_and_si128(_mm_cmpeq_epi8(here, first[0]), _mm_cmpeq_epi8(next, second[0]));
		for (int pair = 1; pair < count; pair++)
			found = _mm_or_si128(found, _mm_and_si128(_mm_cmpeq_epi8(here, first[pair]),
								  _mm_cmpeq_epi8(next, second[pair])));
		unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
#endif
	for (; from < end; from++) {
		for (int pair = 0; pair < count; pair++) {
			if (pair_stands_at(from, pairs, pair))
				return from;
		}
	}
	return end;
}

} // namespace byte_scan

// The first place `at` in [from, end) where one of `pairs` stands at `at`
// and `at + 1`, or end (also with no pairs). Every byte from `from` to
// `end` itself must be readable.
inline const char *find_any_pair(const char *from, const char *end, const neighbour_pairs &pairs)
{
	switch (pairs.count) {
	case 1:
		return byte_scan::find_any_pair_of<1>(from, end, pairs);
	case 2:
		return byte_scan::find_any_pair_of<2>(from, end, pairs);
	case 3:
		return byte_scan::find_any_pair_of<3>(from, end, pairs);
	case 4:
		return byte_scan::find_any_pair_of<4>(from, end, pairs);
	default:
		return end;
	}
}

// The bytes of a stretch that matter when it is cut into lines (line
// feeds, NULs and bytes 127), one after another, each byte looked at
// once: those of 64 bytes are kept as a mask of bits, and the scanner
// keeps what it has learnt before them: no such byte lies from `clear`
// up to the chunk. A line of megabytes is cut into thousands of pieces;
// asked again from each piece's start, the scanner goes on where it had
// got to rather than scanning the rest of the line once more.
struct line_scanner {
	const char *base;
	size_t end;    // offsets from base; nothing at or after end is read
	size_t clear;  // no line byte lies in [clear, chunk)
	size_t chunk;  // the offset of the bytes that mask describes
	uint64_t mask; // bit i: base[chunk + i] is one of the bytes sought
};

// The bytes that line scanners have loaded into their masks, over the
// whole run: what shows that a page is scanned once however long its
// lines are. Nothing in the programs reads it.
inline size_t line_bytes_examined = 0;

inline line_scanner scan_lines(const char *base, size_t end)
{
	// No chunk yet, and nothing known: every offset lies before it.
	return line_scanner{base, end, SIZE_MAX, SIZE_MAX, 0};
}

constexpr bool is_line_byte(char byte)
{
	return byte == '\n' || byte == '\0' || byte == '\x7f';
}

inline uint64_t line_byte_mask(const char *at, size_t count)
{
	uint64_t mask = 0;
#if defined(__SSE2__)
	if (count == 64) {
		const __m128i none = _mm_setzero_si128();
		const __m128i feed = _mm_set1_epi8('\n');
		const __m128i stop = _mm_set1_epi8('\x7f');
		for (int part = 0; part < 4; part++) {
			const char *bytes = at + 16 * part;
			unsigned found = byte_scan::equal_mask(bytes, none, feed) | byte_scan::equal_mask(bytes, none, none) |
					 byte_scan::equal_mask(bytes, none, stop);
			mask |= static_cast<uint64_t>(found) << (16 * part);
		}
		return mask;
	}
#endif
	for (size_t i = 0; i < count; i++) {
		if (is_line_byte(at[i]))
			mask |= uint64_t{1} << i;
	}
	return mask;
}

namespace byte_scan {

// Describes the (at most) 64 bytes at `from` in the scanner's mask.
inline void load_chunk(line_scanner &scanner, size_t from)
{
	size_t count = scanner.end - from < 64 ? scanner.end - from : 64;
	scanner.chunk = from;
	scanner.mask = line_byte_mask(scanner.base + from, count);
	line_bytes_examined += count;
}

} // namespace byte_scan

// The offset of the first line feed, NUL or byte 127 at or after offset
// `from` and before `limit`, or `limit`. The bytes looked at lie within
// one chunk of 64 past `limit`, so that a stretch asked for piece by
// piece is scanned once. The caller may change bytes behind the offsets
// it asks for next, turning a line byte into another one at most.
inline size_t next_line_byte(line_scanner &scanner, size_t from, size_t limit)
{
	assert(from <= limit && limit <= scanner.end);
	assert(scanner.clear <= scanner.chunk);
	if (from >= scanner.clear && from < scanner.chunk)
		from = scanner.chunk;
	else if (from < scanner.chunk || from - scanner.chunk >= 64) {
		scanner.clear = from;
		byte_scan::load_chunk(scanner, from);
	}
	for (;;) {
		size_t offset = from - scanner.chunk;
		uint64_t ahead = scanner.mask & (~uint64_t{0} << offset);
		if (ahead != 0) {
			size_t at = scanner.chunk + static_cast<size_t>(__builtin_ctzll(ahead));
			return at < limit ? at : limit;
		}
		size_t next = scanner.chunk + 64;
		if (next >= limit || next >= scanner.end)
			return limit;
		// Nothing from `from` to the chunk's end: the clear stretch
		// grows over it, and starts at `from` when the chunk holds line
		// bytes before it.
		if ((scanner.mask & ~(~uint64_t{0} << offset)) != 0)
			scanner.clear = from;
		byte_scan::load_chunk(scanner, next);
		from = next;
	}
}

// Plain line ends cut 64 bytes at a time. A chunk of 64 bytes is plain
// when it holds no NUL and no byte 127 and none of its line feeds follows
// a carriage return; its line feeds all become NULs with one store. Sets
// `first_feed` and `last_feed` to the offsets in the chunk of its first
// and last line feed (64 when it has none) and returns 1 for a plain
// chunk; a chunk that is not plain is left as it is and gives 0.
// `carriage_before` tells whether the byte before the chunk is a carriage
// return of the same line; a chunk whose first line feed lies at
// `feed_limit` or later is not plain either. Without SSE2 no chunk is taken as plain, and
// the caller cuts each line on its own.
inline int cut_plain_chunk(char *chunk, bool carriage_before, size_t feed_limit, unsigned *first_feed,
			   unsigned *last_feed)
{
#if defined(__SSE2__)
	const __m128i none = _mm_setzero_si128();
	const __m128i feed = _mm_set1_epi8('\n');
	const __m128i carriage = _mm_set1_epi8('\r');
	const __m128i stop = _mm_set1_epi8('\x7f');
	__m128i bytes[4];
	__m128i is_feed[4];
	__m128i stops = none;
	__m128i carriages = none;
	uint64_t feeds = 0;
	for (int part = 0; part < 4; part++) {
		bytes[part] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chunk + 16 * part));
		is_feed[part] = _mm_cmpeq_epi8(bytes[part], feed);
		feeds |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(is_feed[part]))) << (16 * part);
		stops = _mm_or_si128(stops, _mm_or_si128(_mm_cmpeq_epi8(bytes[part], none), _mm_cmpeq_epi8(bytes[part], stop)));
		carriages = _mm_or_si128(carriages, _mm_cmpeq_epi8(bytes[part], carriage));
	}
	if (_mm_movemask_epi8(stops) != 0)
		return 0;
	if (carriage_before || _mm_movemask_epi8(carriages) != 0) {
		// Only a carriage return just before a line feed matters.
		uint64_t at_carriage = 0;
		for (int part = 0; part < 4; part++)
			at_carriage |= static_cast<uint64_t>(static_cast<unsigned>(
					       _mm_movemask_epi8(_mm_cmpeq_epi8(bytes[part], carriage))))
				       << (16 * part);
		if (((at_carriage << 1) | (carriage_before ? 1u : 0u)) & feeds)
			return 0;
	}
	if (feeds == 0) {
		*first_feed = *last_feed = 64;
		return 1;
	}
	*first_feed = static_cast<unsigned>(__builtin_ctzll(feeds));
	if (*first_feed >= feed_limit)
		return 0;
	*last_feed = 63 - static_cast<unsigned>(__builtin_clzll(feeds));
	for (int part = 0; part < 4; part++)
		_mm_storeu_si128(reinterpret_cast<__m128i *>(chunk + 16 * part),
				 _mm_andnot_si128(is_feed[part], bytes[part]));
	return 1;
#else
	(void)chunk;
	(void)carriage_before;
	(void)feed_limit;
	(void)first_feed;
	(void)last_feed;
	return 0;
#endif
}
