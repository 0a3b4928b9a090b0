// Reading a link, a time and a name out of the page buffer
// (page_buffer.h). No reading goes past the end mark.
#pragma once
#include "boardscrape/pages/page_buffer.h"

#include <cstddef>

constexpr size_t time_text_size = 256;

// The last time read by extract_time (at most 255 characters).
extern char time_text[time_text_size];

// Each reader is given the page with a position in it (or none).
//
// At the position just after "href=": reads the href value (quoted or not)
// into `address`, blanks written as "%20", and the link text after it
// (up to "</a>", possibly on the next line) into `text`. Each copy is cut
// short at its buffer's size; a "%20" that does not fit whole is left
// out, and so is everything after it. Reading goes on to the value's end
// whatever was copied. Returns the position just past "</a>", or where
// reading stopped (a line end or the end mark).
const char *extract_link(const page_buffer &page, const char *position, char *address, size_t address_size,
			 char *text, size_t text_size);

// Reads blanks, digits, one colon, digits into time_text (cut at 255
// characters); returns the position of the first byte not taken, or null
// for none or the end mark, which leave time_text as it was.
const char *extract_time(const page_buffer &page, const char *position);

// Removes every blank (byte 32) from `text` in place; returns the length
// of the text left.
size_t remove_blanks(char *text);
