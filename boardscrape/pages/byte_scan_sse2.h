// The byte scans 16 bytes at a time with SSE2, which every x86-64
// processor has (and mingw-w64 builds with). Each agrees with its plain
// version (byte_scan_plain.h), which it hands the last bytes of a
// stretch; byte_scan.h tells which scans have one and what each gains.
#pragma once
#include "boardscrape/pages/byte_scan_plain.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace sse2_scan {

// One bit per byte of the 16 at `at`: the bytes that, with `fold` or-ed
// in, equal `want`.
inline unsigned equal_mask(const char *at, __m128i fold, __m128i want)
{
	__m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
	return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, fold), want)));
}

inline const char *find_nul(const char *from, const char *end)
{
	const __m128i none = _mm_setzero_si128();
	for (; end - from >= 16; from += 16) {
		unsigned mask = equal_mask(from, none, none);
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
	return plain_scan::find_nul(from, end);
}

template <size_t count>
inline const char *find_first_of(const char *from, const char *end, const char (&set)[count])
{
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
	return plain_scan::find_first_of(from, end, set);
}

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

inline const char *find_folded_pair(const char *from, const char *end, char lower, ptrdiff_t apart,
				    char other_lower)
{
	const pair_compare pair = compare_pair(lower, other_lower);
	for (; end - from >= 32; from += 32) {
		unsigned mask = pair_mask(from, apart, pair) | pair_mask(from + 16, apart, pair) << 16;
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
	for (; end - from >= 16; from += 16) {
		unsigned mask = pair_mask(from, apart, pair);
		if (mask != 0)
			return from + __builtin_ctz(mask);
	}
	return plain_scan::find_folded_pair(from, end, lower, apart, other_lower);
}

// The bits of the 64 bytes of `parts` that equal `byte`.
inline uint64_t bits_of(const __m128i (&parts)[4], char byte)
{
	const __m128i want = _mm_set1_epi8(byte);
	uint64_t bits = 0;
	for (int part = 0; part < 4; part++)
		bits |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(parts[part], want))))
			<< (16 * part);
	return bits;
}

inline bool cut_plain_chunk(char *chunk, bool carriage_before, size_t feed_limit, unsigned *first_feed,
			   unsigned *last_feed)
{
	__m128i parts[4];
	for (int part = 0; part < 4; part++)
		parts[part] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chunk + 16 * part));
	// One test for the bytes that make a chunk not plain, of any part.
	const __m128i none = _mm_setzero_si128();
	const __m128i stop = _mm_set1_epi8('\x7f');
	const __m128i carriage = _mm_set1_epi8('\r');
	__m128i stops = none;
	__m128i carriages = none;
	for (int part = 0; part < 4; part++) {
		stops = _mm_or_si128(stops, _mm_or_si128(_mm_cmpeq_epi8(parts[part], none), _mm_cmpeq_epi8(parts[part], stop)));
		carriages = _mm_or_si128(carriages, _mm_cmpeq_epi8(parts[part], carriage));
	}
	if (_mm_movemask_epi8(stops) != 0)
		return false;
	uint64_t feeds = bits_of(parts, '\n');
	if (carriage_before || _mm_movemask_epi8(carriages) != 0) {
		// Only a carriage return just before a line feed matters.
		uint64_t after_carriage = bits_of(parts, '\r') << 1 | (carriage_before ? 1u : 0u);
		if ((after_carriage & feeds) != 0)
			return false;
	}
	if (feeds == 0) {
		*first_feed = *last_feed = 64;
		return true;
	}
	*first_feed = static_cast<unsigned>(__builtin_ctzll(feeds));
	if (*first_feed >= feed_limit)
		return false;
	*last_feed = 63 - static_cast<unsigned>(__builtin_clzll(feeds));
	const __m128i feed = _mm_set1_epi8('\n');
	for (int part = 0; part < 4; part++)
		_mm_storeu_si128(reinterpret_cast<__m128i *>(chunk + 16 * part),
				 _mm_andnot_si128(_mm_cmpeq_epi8(parts[part], feed), parts[part]));
	return true;
}

} // namespace sse2_scan
