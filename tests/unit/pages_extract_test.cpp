// The readers of links and times, and the removal of blanks.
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

// Checks the link and time readers on small pages held in memory, by the text they copy out and by
// the position they return, from which a caller goes on reading. Offsets count bytes of the loaded
// page, where each line feed has become a NUL and byte 127 marks the end. The link reader fills
// buffers the caller passes, while the time reader leaves its result in the shared time_text.
struct link_case {
	std::string page;
	const char *address;
	const char *text;
	long stop; // offset of the returned position
};

TEST(PageExtract, ReadsLinks)
{
	// In the first case the "x" after "</a>" is byte 20, so the stop is 20. An address without a
	// double quote runs to its line's end, and the text is then taken from the next line. An
	// upper-case "</A>" does not end the text, and a byte 127 stops the reading where it stands.
	const link_case cases[] = {
		{"\"a b.htm\">IC 123</a>x\n", "a%20b.htm", "IC 123", 20},
		{"x.htm>\nGare</a>\n", "x.htm>", "Gare", 15},
		{"\"t.htm\">IC 9\nnext\n", "t.htm", "IC 9", 12},
		{"\"u.htm\n", "u.htm", "", 7},
		{"'q.htm'>Q</a>\n", "'q.htm'>Q</a>", "", 14},
		{"\"v.htm\">V</A>y\n", "v.htm", "V</A>y", 14},
		{"\"w\x7f.htm\">W</a>\n", "w", "", 2},
		{"\"&amp;r=1\">&#226;</a>\n", "&amp;r=1", "&#226;", 21},
	};
	for (const link_case &c : cases) {
		ASSERT_NE(load_text(c.page), nullptr);
		char address[512];
		char text[512];
		const char *stop = extract_link(test_page, test_page.start, address, sizeof address, text, sizeof text);
		EXPECT_STREQ(address, c.address) << c.page;
		EXPECT_STREQ(text, c.text) << c.page;
		EXPECT_EQ(offset_of(stop), c.stop) << c.page;
	}
	ASSERT_NE(load_text("\"t.htm\">IC 9\nnext\n"), nullptr);
	char address[64];
	char text[64];
	const char *after = extract_link(test_page, test_page.start, address, 64, text, 64);
	// The stop at 12 is the NUL ending the link's line, so the next line is still found; "next"
	// fills bytes 13 to 16, and the result is the byte after it.
	EXPECT_EQ(offset_of(find_line_start(test_page, after, "next")), 17);
}

TEST(PageExtract, CutsLongLinksAtTheBufferSize)
{
	std::string href;
	for (int i = 0; i < 200; i++)
		href += "a ";
	const std::string label(600, 'L');
	std::string page = "\"" + href + "\">" + label + "</a>rest\n";
	ASSERT_NE(load_text(page), nullptr);
	// The canary directly follows the buffer, so a write past the size passed in changes its 0xAA
	// bytes.
	struct guarded {
		char buffer[256];
		unsigned char canary[32];
	} address, text;
	memset(address.canary, 0xAA, sizeof address.canary);
	memset(text.canary, 0xAA, sizeof text.canary);
	const char *stop = extract_link(test_page, test_page.start, address.buffer, sizeof address.buffer,
					text.buffer, sizeof text.buffer);
	std::string expanded;
	for (int i = 0; i < 200; i++)
		expanded += "a%20";
	// 63 whole "a%20" and the "a" of the next fit in 255 bytes.
	EXPECT_EQ(std::string(address.buffer), expanded.substr(0, 253));
	// Two bytes are still free after those 253, but "%20" needs three and is not split.
	EXPECT_EQ(std::string(text.buffer), label.substr(0, 255));
	// Only the copies are cut: the reader still passes the whole link and stops after "</a>".
	EXPECT_STREQ(stop, "rest");
	for (unsigned char byte : address.canary)
		EXPECT_EQ(byte, 0xAA);
	for (unsigned char byte : text.canary)
		EXPECT_EQ(byte, 0xAA);
}

TEST(PageExtract, ReadsTimes)
{
	struct time_case {
		std::string page;
		const char *time;
		const char *rest;
	};
	// Leading spaces are skipped but a tab is not, and a second colon ends the time, so "12:34:56"
	// leaves ":56".
	const time_case cases[] = {
		{"  7:05<\n", "7:05", "<"},
		{"12h30\n", "12", "h30"},
		{"abc\n", "", "abc"},
		{"   &nbsp;\n", "", "&nbsp;"},
		{"&NBSP;\n", "", "&NBSP;"},
		{":\n", ":", ""},
		{"12:34:56\n", "12:34", ":56"},
		{"\t7:05\n", "", "\t7:05"},
	};
	for (const time_case &c : cases) {
		ASSERT_NE(load_text(c.page), nullptr);
		EXPECT_STREQ(extract_time(test_page, test_page.start), c.rest) << c.page;
		EXPECT_STREQ(time_text, c.time) << c.page;
	}
	ASSERT_NE(load_text(std::string(300, '9') + ":" + std::string(300, '8') + "<\n"), nullptr);
	// All 601 bytes of digits and colon are passed over, though only the first 255 are kept.
	EXPECT_STREQ(extract_time(test_page, test_page.start), "<");
	EXPECT_EQ(std::string(time_text), std::string(255, '9'));

	// At the end of the page there is nothing to read: the result is null and the earlier time
	// stays, so callers cannot take time_text as fresh without checking the result.
	strcpy(time_text, "kept");
	ASSERT_NE(load_text(""), nullptr);
	EXPECT_EQ(extract_time(test_page, test_page.start), nullptr);
	EXPECT_STREQ(time_text, "kept");
}

TEST(PageExtract, RemovesBlanks)
{
	struct blank_case {
		const char *text;
		const char *kept;
	};
	const blank_case cases[] = {
		{"IC 123 ", "IC123"}, {"IC\t123", "IC\t123"}, {"   ", ""}, {"", ""}, {" a b c ", "abc"},
	};
	for (const blank_case &c : cases) {
		char text[32];
		// The removal works in place, so each literal is copied to a writable array first.
		strcpy(text, c.text);
		remove_blanks(text);
		EXPECT_STREQ(text, c.kept);
	}
}

} // namespace
