// How a pattern is sought in a page: by its rarest byte (the anchor), so
// that the fewest places are compared with the whole pattern, and with two
// bytes or more by the next rarest too, checked in the same scan. A plan
// is worked out once, at compile time for the parsers' own patterns.
// measured: board, +198% (train +80%), against the rarest byte alone
#pragma once
#include "common/text/ascii.h"

#include <cstddef>

struct search_plan {
	const char *pattern;
	size_t length;
	size_t anchor;   // the anchor's place in the pattern
	ptrdiff_t apart; // from the anchor to the second byte (0 with one byte)
	char anchor_lower; // the anchor folded to lower case
	char second_lower; // the second byte folded to lower case
};

// How often a byte turns up in a saved page, roughly, from blanks and
// markup (most often) through common letters to rare letters and the
// bytes of character references.
constexpr int commonness(unsigned char byte)
{
	switch (fold_lower(static_cast<char>(byte))) {
	case ' ': case '<': case '>': case '"': case '=': case '/':
		return 110;
	case 'e':
		return 100;
	case 't': case 'a':
		return 95;
	case 'o': case 'i': case 'n': case 's': case 'r':
		return 90;
	case 'h': case 'l': case 'd':
		return 80;
	case 'c': case 'u': case 'm': case '.': case ':': case '-': case '_':
		return 70;
	case 'p': case '0': case '1': case '2': case '3': case '4':
	case '5': case '6': case '7': case '8': case '9':
		return 65;
	case 'f': case 'g':
		return 60;
	case 'w': case 'y':
		return 55;
	case 'b': case 'v':
		return 50;
	case '&': case ';':
		return 45;
	case 'k': case '#':
		return 40;
	case 'x': case 'j': case 'q': case 'z':
		return 30;
	default:
		return 20;
	}
}

// commonness of every byte, looked up rather than worked out on each
// search.
struct commonness_table {
	unsigned char of[256];
};

constexpr commonness_table make_commonness_table()
{
	commonness_table table{};
	for (int byte = 0; byte < 256; byte++)
		table.of[byte] = static_cast<unsigned char>(commonness(static_cast<unsigned char>(byte)));
	return table;
}

inline constexpr commonness_table byte_commonness = make_commonness_table();

// The byte of the pattern that candidates are sought by: its rarest one
// (the first of the rarest), so that the fewest candidates are compared;
// none is passed over when `skipped` is n.
constexpr size_t anchor_of(const char *pattern, size_t n, size_t skipped)
{
	size_t anchor = n;
	unsigned char rarest = 255;
	for (size_t k = 0; k < n; k++) {
		unsigned char here = byte_commonness.of[static_cast<unsigned char>(pattern[k])];
		if (k != skipped && (anchor == n || here < rarest)) {
			rarest = here;
			anchor = k;
		}
	}
	return anchor;
}

// The plan for `pattern`; an empty one has length 0 and matches anywhere.
constexpr search_plan plan_of(const char *pattern)
{
	size_t n = 0;
	while (pattern[n] != '\0')
		n++;
	size_t k = anchor_of(pattern, n, n);
	size_t second = n > 1 ? anchor_of(pattern, n, k) : k;
	return search_plan{pattern, n, k, static_cast<ptrdiff_t>(second) - static_cast<ptrdiff_t>(k),
			   fold_lower(pattern[k]), fold_lower(pattern[second])};
}
