// The page buffer: one saved page held in memory line by line, which the
// searches (page_search.h) and the readers of links and times
// (page_extract.h) work on.
//
// Each stored line is followed by a NUL byte; after the last line's NUL
// comes the end mark, byte 127. A position is a pointer into the buffer,
// or null for "none"; every search given none returns none. A byte 127
// inside a line acts as the end mark: every search and copy stops there.
// Positions stay valid until the next load_page.
#pragma once
#include "boardscrape/pages/page_lines.h"

#include <cstddef>
#include <cstdio>

// Reads one line (at most size - 1 bytes) without its line end into
// `buffer`: one '\n', then at most two '\r' are dropped from its end, and
// bytes after a NUL read inside the line are lost. 0 at the end of the
// file (or on a read error) when nothing was read, otherwise 1.
int read_file_line(char *buffer, int size, FILE *file);

// Replaces the page buffer with the lines of `file` from its current
// position to its end; a line longer than 2047 bytes is held as several.
// 0 when memory ran out, after "Not enough memory for page of N bytes" on
// standard output, and then no page is held; otherwise 1.
int load_page(FILE *file);

// The first byte of the page loaded last, or null when none is held.
const char *page_start();

// The page's end mark, or null when no page is held.
const char *page_end_mark();

// The first byte 127 of the page (the end mark, or an earlier one read
// inside a line), where every search from before it ends; null when no
// page is held.
const char *page_first_stop();

// The allocator behind the page buffer (realloc by default). Nothing in
// the programs changes it; tests put one here that fails, through a guard
// that puts realloc back, to see how a page that does not fit in memory
// is reported.
extern void *(*page_memory_resize)(void *block, size_t size);
