// Lines cut in place. A line that ends in a line feed alone, the common
// case, keeps its bytes where they were read, and its line feed becomes
// the NUL; where 64 bytes in a row hold only such lines, their line feeds
// are turned into NULs together. Once a line has lost bytes (a carriage return, what followed a
// NUL), the lines after it are moved down to close the gap. Only a piece
// of a long line that has no line feed of its own grows, by its NUL; when
// one comes while no gap is open, the rest of the file is moved up once,
// far enough for every such piece that can follow.
#include "boardscrape/pages/page_cutter.h"

#include "boardscrape/pages/byte_scan.h"
#include "boardscrape/pages/page_buffer.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t longest_piece = line_buffer_size - 1;

// Pieces without a line feed that `bytes` can hold, and one more.
size_t growth_bound(size_t bytes)
{
	return bytes / longest_piece + 2;
}

constexpr size_t no_stop = SIZE_MAX;

// Cuts the plain lines from `line` on, 64 bytes at a time (cut_plain_chunk),
// while whole chunks lie before `end`; returns the start of the first line
// not cut, where the line-by-line cut goes on. A chunk is taken only when
// the line that runs into it stays within a piece's reach. `retry` is set
// to the end of the chunk that was not taken, before which no chunk is
// worth trying again.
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

} // namespace

size_t cut_room(size_t held)
{
	return held + growth_bound(held) + 2;
}

size_t cut_lines_in_place(char *buffer, size_t held, size_t *first_stop)
{
	size_t read = 0;  // the next byte of file not yet cut
	size_t write = 0; // where the next line goes; never past read but for
			  // the last line
	size_t end = held;
	size_t stop = no_stop; // the page offset of the first byte 127 kept
	line_scanner scanner = scan_lines(buffer, end);
	size_t retry = 0; // where cut_plain_lines is tried again
	for (;;) {
		// The common line, in a loop of its own: its line feed within a
		// piece's reach, no NUL or byte 127 before it, no carriage
		// return to drop, no gap open. Its line feed becomes its NUL.
		while (write == read) {
			if (read >= retry)
				read = write = cut_plain_lines(buffer, read, end, &retry);
			size_t at = next_line_byte(scanner, read);
			if (at >= end || at - read >= longest_piece || buffer[at] != '\n' ||
			    (at > read && buffer[at - 1] == '\r'))
				break;
			buffer[at] = '\0';
			read = write = at + 1;
		}
		if (read >= end)
			break;
		size_t window = end - read < longest_piece ? end - read : longest_piece;
		size_t limit = read + window;
		size_t length = window;
		size_t nul = limit;
		for (size_t at = next_line_byte(scanner, read); at < limit; at = next_line_byte(scanner, at + 1)) {
			if (buffer[at] == '\n') {
				length = at - read + 1;
				break;
			}
			if (buffer[at] == '\0' && nul == limit)
				nul = at;
			else if (buffer[at] == end_mark && nul == limit && stop == no_stop)
				stop = write + (at - read);
		}
		size_t stored = nul < read + length ? nul - read : length;
		const char *line = buffer + read;
		stored = stored_line_length(line, stored);
		if (write + stored + 1 > read + length && read + length < end) {
			// The line's NUL would overwrite the next line's first byte.
			// As no gap is open (write == read), this is a piece of
			// growth_bound (end - read) at most that grow from here on.
			size_t lift = growth_bound(end - read);
			memmove(buffer + read + lift, buffer + read, end - read);
			read += lift;
			end += lift;
			scanner = scan_lines(buffer, end);
		}
		if (write != read)
			memmove(buffer + write, buffer + read, stored);
		buffer[write + stored] = '\0';
		write += stored + 1;
		read += length;
	}
	buffer[write] = end_mark;
	*first_stop = stop != no_stop ? stop : write;
	return write;
}
