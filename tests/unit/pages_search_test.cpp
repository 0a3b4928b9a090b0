// The searches of the page buffer and of a plain text.
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "pages_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

struct search_case {
	const char *name;
	std::string page;
	bool line_start; // find_line_start, else find_text
	int from;        // offset of the starting position
	const char *pattern;
	long found; // offset just past the match, -1 for none
};

TEST(PageSearch, FindsTextAndLineStarts)
{
	const std::string tab_page = "\t<tr>\n";
	const search_case cases[] = {
		{"line start ignores case", "a\n  <tr>\nb\n", true, 0, "<TR>", 8},
		{"no match across a line end", "a\n  <tr>\nb\n", false, 0, "R>B", -1},
		{"text anywhere", "a\n  <tr>\nb\n", false, 0, "r>", 8},
		{"a tab is not skipped", tab_page, true, 0, "<tr>", -1},
		{"text after a tab", tab_page, false, 0, "<tr>", 5},
		{"line start matches mid-line at the position", "xx<tr>yy\n<tr>\n", true, 2, "<tr>", 6},
		{"otherwise on the next line", "xx<tr>yy\n<tr>\n", true, 1, "<tr>", 13},
		{"from a line end the next line", "ab\n<tr>\n", true, 2, "<tr>", 7},
		{"127 ends find_text", "ab\x7f<tr>\n<tr>\n", false, 0, "<tr>", -1},
		{"127 ends find_line_start", "ab\x7f\n<tr>\n", true, 0, "<tr>", -1},
		{"text before a 127 is found", "ab\x7f<tr>\n", false, 0, "AB", 2},
		{"no match into a 127", "ab\x7f\n", false, 0, "ab\x7f", -1},
		{"only A-Z fold", "[x]\n", false, 0, "{X}", -1},
		{"only A-Z fold, match", "[x]\n", false, 0, "[X]", 3},
		{"no folding beyond ASCII", "\xe9t\xe9\n", false, 0, "\xc9T\xc9", -1},
		{"no match at the last bytes", "abc\n", false, 0, "bcd", -1},
		{"case mixes in the first byte", "xAbxaBc\n", false, 0, "abc", 7},
		{"later line", "one\ntwo\nthree\n", false, 1, "THREE", 13},
		{"empty page", "", false, 0, "a", -1},
		{"empty page, line start", "", true, 0, "a", -1},
		{"from the end mark", "ab\n", false, 3, "a", -1},
	};
	for (const search_case &c : cases) {
		ASSERT_NE(load_text(c.page), nullptr);
		const char *from = test_page.start + c.from;
		const char *found =
			c.line_start ? find_line_start(test_page, from, c.pattern) : find_text(test_page, from, c.pattern);
		EXPECT_EQ(offset_of(found), c.found) << c.name;
	}
}

// A page of 100,000 bytes of cell lines with "</table>x" standing at byte
// `place` (none for a place past the end), at the start of its line but
// for the blanks before it.
std::string page_with_table_end_at(size_t place)
{
	const std::string filler_line = "<td class=\"route\">Survalfon</td>\n";
	std::string file;
	while (file.size() < 100000) {
		if (file.size() <= place && file.size() + filler_line.size() > place)
			file += std::string(place - file.size(), ' ') + "</table>x\n";
		file += filler_line;
	}
	return file;
}

// Both searches find a match at each byte across several 16- and 32-byte
// steps of their scans and at the page's last bytes, from origins before
// it, and nothing from past it or for a pattern that is absent.
TEST(PageSearch, FindsAMatchAtEveryByteAcrossTheScansSteps)
{
	std::vector<size_t> match_places = {40, 70000, SIZE_MAX};
	for (size_t place = 4 * 1024 - 24; place < 4 * 1024 + 24; place++)
		match_places.push_back(place);
	for (size_t place = 99950; place < 100000; place += 7)
		match_places.push_back(place);
	for (size_t place : match_places) {
		ASSERT_NE(load_text(page_with_table_end_at(place)), nullptr);
		for (size_t origin : {0, 3, 4000, 60000}) {
			long expected = origin <= place && place != SIZE_MAX ? static_cast<long>(place) + 8 : -1;
			const char *at = test_page.start + origin;
			EXPECT_EQ(offset_of(find_text(test_page, at, "</table>")), expected) << place << " from " << origin;
			EXPECT_EQ(offset_of(find_line_start(test_page, at, "</table>")), expected) << place << " from " << origin;
			EXPECT_EQ(find_text(test_page, at, "absent"), nullptr);
			EXPECT_EQ(find_line_start(test_page, at, "absent"), nullptr);
		}
		EXPECT_EQ(find_text(test_page, test_page.end, "</table>"), nullptr);
	}
}

// A pattern's rarest bytes may stand at the next byte again, where a
// place that did not hold the pattern overlaps the one that does: "zzq"
// in "zzzq" (and, for a line start, after blanks).
TEST(PageSearch, TakesEveryPlaceOfOverlappingCandidates)
{
	ASSERT_NE(load_text("x zzzq\n  zzzq\n"), nullptr);
	EXPECT_EQ(offset_of(find_text(test_page, test_page.start, "zzq")), 6);
	EXPECT_EQ(find_line_start(test_page, test_page.start + 6, "zzq"), nullptr); // "zzzq" begins that line, not "zzq"
	EXPECT_EQ(find_text(test_page, test_page.start, "zzzzq"), nullptr);
	EXPECT_EQ(offset_of(find_line_start(test_page, test_page.start + 6, "zzzq")), 13);
}

TEST(PageSearch, NoneGivesNone)
{
	ASSERT_NE(load_text("a\n"), nullptr);
	EXPECT_EQ(find_text(test_page, nullptr, "a"), nullptr);
	EXPECT_EQ(find_line_start(test_page, nullptr, "a"), nullptr);
	EXPECT_EQ(extract_time(test_page, nullptr), nullptr);
	EXPECT_EQ(find_text_in_string(nullptr, "a"), nullptr);
}

TEST(PageSearch, SearchesAPlainText)
{
	const char *address = "http://h/fr/board?station=A&TIME=actual";
	EXPECT_EQ(find_text_in_string(address, "time="), address + strlen(address) - 6);
	EXPECT_EQ(find_text_in_string(address, "actualx"), nullptr);
	EXPECT_EQ(find_text_in_string(address, "boardType="), nullptr);
	EXPECT_EQ(find_text_in_string("abc", "abc"), static_cast<const char *>("abc") + 3);
}

// The writable search finds what the plain one finds, in the caller's own
// text, so that the match can be rewritten in place.
TEST(PageSearch, WritableSearchPointsIntoTheCallersText)
{
	char address[] = "http://h/fr/board?boardType=arr&time=actual";
	char *arrivals = find_text_in_writable_string(address, "BOARDTYPE=arr");
	ASSERT_EQ(arrivals, address + strlen(address) - 12);
	memcpy(arrivals - 3, "dep", 3);
	EXPECT_STREQ(address, "http://h/fr/board?boardType=dep&time=actual");
	EXPECT_EQ(find_text_in_writable_string(address, "arr"), nullptr);
	EXPECT_EQ(find_text_in_writable_string(nullptr, "a"), nullptr);
}

} // namespace
