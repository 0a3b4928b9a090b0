// The page buffer: one saved page held in memory line by line, and the
// plain text searches that the page parsers are built from.
//
// Each stored line is followed by a NUL byte; after the last line's NUL
// comes the end mark, byte 127. A position is a pointer into the buffer,
// or null for "none"; every search given none returns none. A byte 127
// inside a line acts as the end mark: every search and copy stops there.
// Positions stay valid until the next load_page.
//
// The searches ignore the case of the ASCII letters A-Z only, and a match
// never spans a line end (NUL) nor takes in the end mark.
#pragma once
#include <cstddef>
#include <cstdio>

constexpr char end_mark = 127;
constexpr size_t line_buffer_size = 2048;
constexpr size_t time_text_size = 256;

// The last time read by extract_time (at most 255 characters).
extern char time_text[time_text_size];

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

// `pattern` at `position`, or at the first non-blank byte of a later
// line; the position just past the match, or null.
const char *find_line_start(const char *position, const char *pattern);

// `pattern` anywhere at or after `position` in the page buffer; the
// position just past the match, or null. A position outside the page
// loaded last gives null.
const char *find_text(const char *position, const char *pattern);

// The same search within one NUL-ended text (not the page buffer): the
// match lies wholly inside the text.
const char *find_text_in_string(const char *text, const char *pattern);

// At the position just after "href=": reads the href value (quoted or not)
// into `address`, blanks written as "%20", and the link text after it
// (up to "</a>", possibly on the next line) into `text`. Each copy is cut
// short at its buffer's size; a "%20" that does not fit whole is left
// out, and so is everything after it. Reading goes on to the value's end
// whatever was copied. Returns the position just past "</a>", or where
// reading stopped (a line end or the end mark).
const char *extract_link(const char *position, char *address, size_t address_size,
			 char *text, size_t text_size);

// Reads blanks, digits, one colon, digits into time_text (cut at 255
// characters); returns the position of the first byte not taken, or null
// for none or the end mark, which leave time_text as it was.
const char *extract_time(const char *position);

// Removes every blank (byte 32) from `text` in place.
void remove_blanks(char *text);

// The allocator behind the page buffer (realloc by default). Tests put one here that
// fails, to see how a page that does not fit in memory is reported.
extern void *(*page_memory_resize)(void *block, size_t size);
