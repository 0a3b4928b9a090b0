// The line scanner, which the cutter (page_cutter.cpp) asks for the bytes
// that end or cut a page line.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>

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

// Bit i: at[i] is a line byte, for the `count` bytes at `at` (64 at most).
inline uint64_t line_byte_mask(const char *at, size_t count)
{
	uint64_t mask = 0;
	for (size_t i = 0; i < count; i++) {
		if (is_line_byte(at[i]))
			mask |= uint64_t{1} << i;
	}
	return mask;
}

namespace line_scan {

// Describes the (at most) 64 bytes at `from` in the scanner's mask.
inline void load_chunk(line_scanner &scanner, size_t from)
{
	size_t count = scanner.end - from < 64 ? scanner.end - from : 64;
	scanner.chunk = from;
	scanner.mask = line_byte_mask(scanner.base + from, count);
	line_bytes_examined += count;
}

} // namespace line_scan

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
		line_scan::load_chunk(scanner, from);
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
		line_scan::load_chunk(scanner, next);
		from = next;
	}
}
