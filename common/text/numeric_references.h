// Characters beyond ASCII written as decimal numeric references, the way
// the sites write them in the pages they send ("&#226;" for a-circumflex).
#pragma once
#include "common/pages/byte_sink.h"

#include <cstddef>
#include <string_view>

// The code point of `byte` read as windows-1252: bytes below 0x80 and
// from 0xA0 stand for themselves, and so do the five that windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), as browsers read them.
unsigned long windows_1252_character(unsigned char byte);

// The character that begins at `at` (a byte above 127) in `text`: a valid
// UTF-8 sequence (shortest form, at most U+10FFFF, no surrogate) is one
// character; any other byte is a windows-1252 character alone. Sets
// `*code` to its code point and gives the bytes it takes (at least 1).
size_t read_character(std::string_view text, size_t at, unsigned long *code);

// Puts "&#N;" for `code` into `sink`.
void put_numeric_reference(byte_sink &sink, unsigned long code);
