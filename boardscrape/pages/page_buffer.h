// The page buffer: one saved page held in memory line by line, which the
// searches (page_search.h) and the readers of links and times
// (page_extract.h) work on.
//
// Each stored line is followed by a NUL byte; after the last line's NUL
// comes the end mark, byte 127. A position is a pointer into the buffer,
// or null for "none"; every search given none returns none. A byte 127
// inside a line acts as the end mark: every search and copy stops there.
// Positions stay valid until the next load_page of the same page.
#pragma once
#include "boardscrape/pages/page_lines.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

// Reads one line (at most size - 1 bytes) without its line end into
// `buffer`: one '\n', then at most two '\r' are dropped from its end, and
// bytes after a NUL read inside the line are lost. 0 at the end of the
// file (or on a read error) when nothing was read, otherwise 1.
int read_file_line(char *buffer, int size, FILE *file);

// One loaded page, owned by the caller of load_page, who keeps it and
// passes it to every load so that each load replaces the page before.
// After a successful load `start`, `first_stop` and `end` describe the
// page; after a failed one, and before the first load, all three are
// null. The buffer is the page's own and is given back when the page is
// reloaded, when give_up_page is called, or when the owner's scope ends.
struct page_buffer {
	const char *start = nullptr;      // the page's first byte
	const char *first_stop = nullptr; // its first byte 127: the end mark or an earlier one
	const char *end = nullptr;        // its end mark
	// What load_page grows the page by. `capacity` follows the page's
	// growth rule and is what a failure reports; `allocated` is what was
	// really obtained, grown at least twofold each time so that a long
	// page is copied a bounded number of times.
	char *bytes = nullptr; // the buffer, which start points at
	int64_t capacity = 0;
	int64_t fill = 0; // the bytes of the lines and their NULs
	int64_t allocated = 0;

	page_buffer() = default;
	page_buffer(const page_buffer &) = delete;
	page_buffer &operator=(const page_buffer &) = delete;
	~page_buffer();
};

// True when `page` is a page as load_page leaves it: none held, or one
// whose first stop lies between its start and its end mark, both bytes
// 127, its last line (if any) ended by its NUL, within the memory held.
// The entries of the page's readers assert it.
bool page_invariants_hold(const page_buffer &page);

// Replaces the page in `page` with the lines of `file` from its current
// position to its end; a line longer than 2047 bytes is held as several.
// 0 when memory ran out, after "Not enough memory for page of N bytes" on
// standard output, and then no page is held; otherwise 1.
int load_page(page_buffer *page, FILE *file);

// Gives back the memory of the page that `page` holds; no page is held
// afterwards.
void give_up_page(page_buffer *page);

// True when `position` lies in the page, from its start to its end mark.
inline bool in_page(const page_buffer &page, const char *position)
{
	std::less_equal<const char *> at_or_before;
	return position != nullptr && page.start != nullptr && at_or_before(page.start, position) &&
	       at_or_before(position, page.end);
}

// The allocator behind the page buffer (realloc by default). Nothing in
// the programs changes it; tests put one here that fails, through a guard
// that puts realloc back, to see how a page that does not fit in memory
// is reported.
extern void *(*page_memory_resize)(void *block, size_t size);
