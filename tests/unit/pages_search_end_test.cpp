// The searches read nothing past the end of what they search: a text that
// ends right before an unreadable page is searched at every length up to
// the widest compare and past it, whole patterns and single bytes, found
// at its last bytes or not at all.
#include "boardscrape/pages/page_search.h"

#include "guard_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(PageSearchEnd, ReadsNothingPastTheEndOfTheText)
{
	for (const char *pattern : {"z", "Z", "<", "ab", "abc"}) {
		size_t n = strlen(pattern);
		for (size_t length = 0; length <= 80; length++) {
			SCOPED_TRACE(std::string(pattern) + " in " + std::to_string(length) + " bytes");
			char *text = bytes_before_guard_page(length + 1);
			ASSERT_NE(text, nullptr);
			memset(text, 'x', length);
			text[length] = '\0';
			EXPECT_EQ(find_text_in_string(text, pattern), nullptr);
			if (length >= n) {
				memcpy(text + length - n, pattern, n);
				EXPECT_EQ(find_text_in_string(text, pattern), text + length);
			}
		}
	}
}
