// Lines cut in place. A line that ends in a line feed alone, the common
// case, keeps its bytes where they were read, and its line feed becomes
// the NUL; where 64 bytes in a row hold only such lines, their line feeds
// are turned into NULs together. Once a line has lost bytes (a carriage
// return, what followed a NUL), the lines after it are moved down to
// close the gap. Only a piece of a long line that has no line feed of its
// own grows, by its NUL; when one comes while no gap is open, the rest of
// the file is moved up once, far enough for every such piece that can
// follow.
//
// The cut keeps two offsets into the buffer: `read`, the next byte of file
// not yet cut, and `write`, where the next line goes. Writes never pass
// reads (but for the last line's NUL and the end mark, written after the
// file's last byte), so a line is never overwritten before it is cut. The
// line scanner looks at each byte once: every search for a piece's line
// byte is bounded by the piece's end, and the scanner remembers that no
// line byte lies before the chunk it holds, so a line of megabytes costs
// what its bytes cost.
#include "boardscrape/pages/page_cutter.h"

#include "boardscrape/pages/byte_scan.h"
#include "boardscrape/pages/line_scanner.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace {

// Pieces without a line feed that `bytes` can hold, and one more.
size_t growth_bound(size_t bytes)
{
	return bytes / longest_piece + 2;
}

constexpr size_t no_stop = SIZE_MAX;

// The state of one cut, with its invariants.
struct cut_state {
	char *buffer;
	size_t read;  // the next byte of file not yet cut
	size_t write; // where the next line goes: never past read
	size_t end;   // the end of the file's bytes in buffer
	size_t stop;  // the page offset of the first byte 127 kept
	size_t retry; // where cut_plain_lines is tried again
	line_scanner scanner;
};

void check(const cut_state &cut)
{
	assert(cut.write <= cut.read && cut.read <= cut.end);
	(void)cut;
}

// Where the piece that starts at `read` must end at the latest.
size_t piece_limit(const cut_state &cut)
{
	return cut.end - cut.read < longest_piece ? cut.end : cut.read + longest_piece;
}

// Cuts the plain lines from `line` on, 64 bytes at a time (cut_plain_chunk),
// while whole chunks lie before `end`; returns the start of the first line
// not cut, where the line-by-line cut goes on. A chunk is taken only when
// the line that runs into it stays within a piece's reach. `retry` is set
// to the end of the chunk that was not taken, before which no chunk is
// worth trying again.
// measured: train, +136% (board +108%), against every line cut on its own
size_t cut_plain_lines(char *buffer, size_t line, size_t end, size_t *retry)
{
	size_t chunk = line;
	for (; end - chunk >= 64; chunk += 64) {
		size_t reach = longest_piece - (chunk - line);
		unsigned first_feed, last_feed;
		if (!cut_plain_chunk(buffer + chunk, chunk > line && buffer[chunk - 1] == '\r', reach, &first_feed,
				     &last_feed))
			break;
		if (first_feed == 64) {
			if (reach <= 64)
				break;
			continue;
		}
		line = chunk + last_feed + 1;
	}
	*retry = chunk + 64;
	return line;
}

// The common line, while no gap is open: its line feed within a piece's
// reach, no NUL or byte 127 before it, no carriage return to drop. Its
// line feed becomes its NUL.
void cut_common_lines(cut_state &cut)
{
	while (cut.write == cut.read) {
		check(cut);
		if (cut.read >= cut.retry)
			cut.read = cut.write = cut_plain_lines(cut.buffer, cut.read, cut.end, &cut.retry);
		size_t limit = piece_limit(cut);
		size_t at = next_line_byte(cut.scanner, cut.read, limit);
		if (at == limit || cut.buffer[at] != '\n' || (at > cut.read && cut.buffer[at - 1] == '\r'))
			return;
		cut.buffer[at] = '\0';
		cut.read = cut.write = at + 1;
	}
}

// The length of the piece at `read`, with its line feed, and in `nul` the
// offset of its first NUL (or its end), noting the first byte 127 kept.
size_t measure_piece(cut_state &cut, size_t *nul)
{
	size_t limit = piece_limit(cut);
	*nul = limit;
	for (size_t at = next_line_byte(cut.scanner, cut.read, limit); at < limit;
	     at = next_line_byte(cut.scanner, at + 1, limit)) {
		if (cut.buffer[at] == '\n')
			return at - cut.read + 1;
		if (cut.buffer[at] == '\0' && *nul == limit)
			*nul = at;
		else if (cut.buffer[at] == end_mark && *nul == limit && cut.stop == no_stop)
			cut.stop = cut.write + (at - cut.read);
	}
	return limit - cut.read;
}

// Cuts the piece at `read`, which is not a common line, moving it down to
// `write` and giving it its NUL.
void cut_piece(cut_state &cut)
{
	check(cut);
	size_t nul;
	size_t length = measure_piece(cut, &nul);
	size_t stored = nul < cut.read + length ? nul - cut.read : length;
	stored = stored_line_length(cut.buffer + cut.read, stored);
	if (cut.write + stored + 1 > cut.read + length && cut.read + length < cut.end) {
		// The line's NUL would overwrite the next line's first byte.
		// As no gap is open (write == read), this is a piece of
		// growth_bound (end - read) at most that grow from here on.
		size_t lift = growth_bound(cut.end - cut.read);
		memmove(cut.buffer + cut.read + lift, cut.buffer + cut.read, cut.end - cut.read);
		cut.read += lift;
		cut.end += lift;
		cut.scanner = scan_lines(cut.buffer, cut.end);
	}
	if (cut.write != cut.read)
		memmove(cut.buffer + cut.write, cut.buffer + cut.read, stored);
	cut.buffer[cut.write + stored] = '\0';
	cut.write += stored + 1;
	cut.read += length;
}

} // namespace

size_t cut_room(size_t held)
{
	return held + growth_bound(held) + 2;
}

size_t cut_lines_in_place(char *buffer, size_t held, size_t *first_stop)
{
	assert(buffer != nullptr && first_stop != nullptr);
	cut_state cut{buffer, 0, 0, held, no_stop, 0, scan_lines(buffer, held)};
	for (;;) {
		cut_common_lines(cut);
		if (cut.read >= cut.end)
			break;
		cut_piece(cut);
	}
	buffer[cut.write] = end_mark;
	*first_stop = cut.stop != no_stop ? cut.stop : cut.write;
	return cut.write;
}
