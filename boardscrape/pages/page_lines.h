// What a page line is, for the page buffer and the cutter alike: the end
// mark, the line reader's buffer and the longest piece it gives, and what
// of a piece a stored line keeps.
#pragma once
#include <cstddef>

constexpr char end_mark = 127;
constexpr size_t line_buffer_size = 2048;
// A physical line longer than this is stored as several pieces.
constexpr size_t longest_piece = line_buffer_size - 1;

// The length of the `length` bytes at `line` once one line feed and then
// at most two carriage returns are dropped from their end: what a page
// line keeps of the piece that the line reader gave.
inline size_t stored_line_length(const char *line, size_t length)
{
	if (length > 0 && line[length - 1] == '\n')
		length--;
	for (int i = 0; i < 2 && length > 0 && line[length - 1] == '\r'; i++)
		length--;
	return length;
}
