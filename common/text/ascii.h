// The ASCII character classes, for bytes of any value and without the
// locale: a byte outside ASCII belongs to no class and folds to itself.
//
// Two kinds of white space are kept apart: is_space is every byte that
// the C library's isspace takes in the "C" locale (what atoi and "%d"
// skip), is_blank is the blank, byte 32, alone (what the page texts use).
#pragma once
#include <string_view>

constexpr bool is_digit(char c)
{
	return c >= '0' && c <= '9';
}

constexpr bool is_upper(char c)
{
	return c >= 'A' && c <= 'Z';
}

constexpr bool is_lower(char c)
{
	return c >= 'a' && c <= 'z';
}

constexpr bool is_letter(char c)
{
	return is_upper(c) || is_lower(c);
}

// Blank, tab, line feed, vertical tab, form feed and carriage return.
constexpr bool is_space(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Byte 32 only; unlike the C library's isblank, a tab is not a blank.
constexpr bool is_blank(char c)
{
	return c == ' ';
}

// A-Z become a-z; every other byte stays as it is.
constexpr char fold_lower(char c)
{
	return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// fold_lower(byte) == fold_lower(want), worked out without folding: the
// two cases of a letter differ in bit 0x20 alone, so only a byte that
// differs from `want` in that bit, with `want` a letter, needs a second
// look. The page searches compare this way at every candidate.
constexpr bool same_ignoring_case(char byte, char want)
{
	return byte == want || ((byte ^ want) == 0x20 && is_letter(want));
}

// True when `a` and `b` hold the same bytes with A-Z taken as a-z on
// both sides; bytes outside ASCII must match exactly.
constexpr bool equal_ignoring_case(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); i++) {
		if (fold_lower(a[i]) != fold_lower(b[i]))
			return false;
	}
	return true;
}

// True when `text` begins with `prefix`, A-Z taken as a-z on both sides.
constexpr bool begins_ignoring_case(std::string_view text, std::string_view prefix)
{
	return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// Bytes 0 to 31 and 127: line ends, tabs, escapes and the like, which
// would break or rewrite a line of text that shows them.
constexpr bool is_control(char c)
{
	unsigned char byte = static_cast<unsigned char>(c);
	return byte < 32 || byte == 127;
}

// True when the NUL-ended `text` begins with `prefix`, byte for byte and
// with case mattering. Bytes are compared one by one up to the first that
// differs, so nothing past the end of `text` is read; what strncmp gives,
// without the call.
constexpr bool begins_with(const char *text, const char *prefix)
{
	for (; *prefix != '\0'; text++, prefix++) {
		if (*text != *prefix)
			return false;
	}
	return true;
}
