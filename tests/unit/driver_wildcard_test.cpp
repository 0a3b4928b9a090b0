/*
 * Runs a table of patterns against names through wildcard_match. Each row is matched twice, once
 * for each letter_case, so the table also fixes where the two modes may differ: the rows "*.htm"
 * with "X.HTM" and "IC*" with "ic513".
 */
#include "boardscrape/wildcard.h"

#include <gtest/gtest.h>

namespace {

struct match_case {
	const char *pattern;
	const char *name;
	int exact;        // result with letter_case::exact
	int ignoring_case; // result with letter_case::ignore_ascii
};

// In "*aab" against "aaab" the star has to give up the empty run and take one a before the rest
// fits. "@" and "`", like "[" and "{", differ by 0x20 just as the two cases of a letter do, so
// folding by that bit alone would match them.
constexpr match_case match_cases[] = {
	{"*", "abc", 1, 1},
	{"*", ".hidden", 1, 1},
	{"*", ".", 1, 1},
	{"", "", 1, 1},
	{"", "a", 0, 0},
	{"abc", "abc", 1, 1},
	{"abc", "ab", 0, 0},
	{"ab", "abc", 0, 0},
	{"a*c", "ac", 1, 1},
	{"a*c", "abbbc", 1, 1},
	{"a*c", "acb", 0, 0},
	{"a?c", "abc", 1, 1},
	{"a?c", "ac", 0, 0},
	{"?", "", 0, 0},
	{"??", "a", 0, 0},
	{"*.htm", "x.htm", 1, 1},
	{"*.htm", "x.html", 0, 0},
	{"*.htm", ".htm", 1, 1},
	{"*.htm", "X.HTM", 0, 1},
	{"IC*", "ic513", 0, 1},
	{"**", "x", 1, 1},
	{"*a*b*", "xxaxxbxx", 1, 1},
	{"*ab", "aab", 1, 1},
	{"*aab", "aaab", 1, 1},
	{"*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 0, 0},
	// Brackets and backslashes are plain bytes.
	{"[ab].htm", "[ab].htm", 1, 1},
	{"[ab].htm", "a.htm", 0, 0},
	{"[a-z]*", "b", 0, 0},
	{"a\\*", "a\\bc", 1, 1},
	{"a\\*", "a*", 0, 0},
	{"a\\?", "a?", 0, 0},
	// Bytes above 127 match themselves only; only ASCII letters fold.
	{"\xe9t\xe9", "\xe9t\xe9", 1, 1},
	{"?t?", "\xe9t\xe9", 1, 1},
	{"\xc9", "\xe9", 0, 0},
	{"@", "`", 0, 0},
	{"[", "{", 0, 0},
};

TEST(WildcardMatch, TableOfPatterns)
{
	for (const match_case &c : match_cases) {
		EXPECT_EQ(wildcard_match(c.pattern, c.name, letter_case::exact), c.exact)
			<< "'" << c.pattern << "' against '" << c.name << "'";
		EXPECT_EQ(wildcard_match(c.pattern, c.name, letter_case::ignore_ascii), c.ignoring_case)
			<< "'" << c.pattern << "' against '" << c.name << "', ignoring case";
	}
}

} // namespace
