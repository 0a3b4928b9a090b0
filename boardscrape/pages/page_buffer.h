// The page buffer: one saved page held in memory line by line, and the
// plain text searches that the page parsers are built from.
//
// Each stored line is followed by a NUL byte; after the last line's NUL
// comes the end mark, byte 127. A position is a pointer into the buffer,
// or null for "none"; every search given none returns none.
#pragma once
#include <cstddef>
#include <cstdio>

constexpr char end_mark = 127;
constexpr size_t line_buffer_size = 2048;
constexpr size_t time_text_size = 256;

// The last time read by extract_time.
extern char time_text[time_text_size];

// Reads one line (at most size - 1 bytes) without its line end into
// `buffer`. 0 at the end of the file when nothing was read, otherwise 1.
int read_file_line(char *buffer, int size, FILE *file);

// Replaces the page buffer with the lines of `file` from its current
// position to its end. 0 when memory ran out (after a message on
// standard output), otherwise 1.
int load_page(FILE *file);

// The first byte of the page loaded last, or null when none is held.
const char *page_start();

// `pattern` at `position`, or at the first non-blank byte of a later
// line; the position just past the match, or null.
const char *find_line_start(const char *position, const char *pattern);

// `pattern` anywhere at or after `position` in the page buffer; the
// position just past the match, or null. Matches never span a line end.
const char *find_text(const char *position, const char *pattern);

// The same search within one NUL-ended text (not the page buffer).
const char *find_text_in_string(const char *text, const char *pattern);

// Reads the href value at `position` into `address` (blanks as "%20") and
// the link text after it into `text`, each cut short at its buffer's size.
// Returns the position where reading stopped.
const char *extract_link(const char *position, char *address, size_t address_size,
			 char *text, size_t text_size);

// Reads blanks, digits, one colon, digits into time_text; returns the
// position of the first byte not taken, or null for none or the end mark.
const char *extract_time(const char *position);

// Removes every blank (byte 32) from `text` in place.
void remove_blanks(char *text);
