// Cutting a whole page file, read into memory at once, into the page
// buffer's lines where it lies, with no copy of the common line.
#pragma once
#include "boardscrape/pages/page_lines.h"

#include <cstddef>

// The bytes that a buffer must have to hold `held` bytes of file cut
// into lines: a piece of a long line that ends without a line feed gains
// its NUL, and the page gains the end mark.
size_t cut_room(size_t held);

// Turns the `held` bytes of file at the start of `buffer` (of cut_room
// (held) bytes) into the page's lines, as read_file_line reads them with
// a buffer of line_buffer_size bytes: pieces of at most 2047 bytes that
// end after a line feed, each cut at its first NUL, then one line feed and
// at most two carriage returns dropped from its end. Each line is followed
// by a NUL and the last one by the end mark. Returns the fill: the bytes
// of the lines and their NULs, the end mark not counted; `first_stop` is
// set to the offset of the page's first byte 127 (the end mark, or one
// kept inside a line).
size_t cut_lines_in_place(char *buffer, size_t held, size_t *first_stop);
