#include "boardscrape/wildcard.h"

#include "common/text/ascii.h"

namespace {

char fold(char byte, letter_case rule)
{
	return rule == letter_case::ignore_ascii ? fold_lower(byte) : byte;
}

bool same_byte(char pattern_byte, char name_byte, letter_case rule)
{
	return fold(pattern_byte, rule) == fold(name_byte, rule);
}

} // namespace

// Greedy matching that, on a mismatch, lets the last "*" seen take one more
// byte of the name. Only the last star ever needs to be retried, so the
// work stays bounded by the product of the two lengths.
bool wildcard_match(const char *pattern, const char *name, letter_case rule)
{
	const char *after_star = nullptr;
	const char *star_name = nullptr;

	while (*name != '\0') {
		if (*pattern == '*') {
			after_star = ++pattern;
			star_name = name;
		} else if (*pattern != '\0' && (*pattern == '?' || same_byte(*pattern, *name, rule))) {
			pattern++;
			name++;
		} else if (after_star != nullptr) {
			pattern = after_star;
			name = ++star_name;
		} else {
			return false;
		}
	}
	while (*pattern == '*')
		pattern++;
	return *pattern == '\0';
}
