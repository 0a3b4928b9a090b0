#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "pages_support.h"

#include "scoped_seam.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Loads `bytes` as the page; its first byte, or null.
const char *load_text(std::string_view bytes)
{
	file_handle file = file_holding(bytes);
	if (file == nullptr || !load_page(file.get()))
		return nullptr;
	return page_start();
}

// The page as stored, end mark included.
std::string page_bytes()
{
	return std::string(page_start(), page_end_mark() + 1);
}

long offset_of(const char *position)
{
	return position == nullptr ? -1 : position - page_start();
}

struct stored_case {
	std::string file;
	std::string page;
};

// Files and the page each gives. The long lines are held in pieces; a
// piece without a line feed gains a byte (its NUL), which the page makes
// room for wherever it comes: at once, after a line that lost bytes, or
// at the file's end.
std::vector<stored_case> stored_cases()
{
	const std::string x2047(2047, 'x');
	const std::string y_long(2 * 2047 + 100, 'y');
	const std::string y_pieces = std::string(2047, 'y') + '\0' + std::string(2047, 'y') + '\0' +
				     std::string(100, 'y') + '\0';
	const std::string a63(63, 'a');
	const std::string b100(100, 'b');
	std::string z_pieces;
	for (int i = 0; i < 5; i++)
		z_pieces += std::string(2047, 'z') + '\0';
	return {
		{"", "\x7f"},
		{"a\n  <tr>\nb", "a\0  <tr>\0b\0\x7f"s},
		{"a\r\nb\r\r\nc\n", "a\0b\0c\0\x7f"s},
		{"a\r\r\r\n", "a\r\0\x7f"s},
		{"a\rb\n\n\n", "a\rb\0\0\0\x7f"s},
		{"ab\0cd\nef\n"s, "ab\0ef\0\x7f"s},
		{"a\x7f" "b\n", "a\x7f" "b\0\x7f"s},
		{"a\0\x7f\nb\r\n\x7f\n"s, "a\0b\0\x7f\0\x7f"s},
		{x2047 + "\n", x2047 + "\0\0\x7f"s},
		{x2047, x2047 + "\0\x7f"s},
		{y_long + "\n", y_pieces + "\x7f"},
		{y_long, y_pieces + "\x7f"},
		{"a\r\n" + y_long + "\nb\n", "a\0"s + y_pieces + "b\0\x7f"s},
		{"a\0b\n"s + y_long + "\n" + y_long, "a\0"s + y_pieces + y_pieces + "\x7f"},
		{std::string(5 * 2047, 'z') + "\r\n", z_pieces + "\0\x7f"s},
		// A carriage return ending one 64-byte chunk, its line feed
		// beginning the next.
		{a63 + "\r\n" + b100 + "\n", a63 + "\0"s + b100 + "\0\x7f"s},
	};
}

TEST(PageBuffer, StoresLinesWithTheirEndsRemoved)
{
	for (const stored_case &c : stored_cases()) {
		ASSERT_NE(load_text(c.file), nullptr);
		EXPECT_EQ(page_bytes(), c.page) << "file: " << testing::PrintToString(c.file);
		EXPECT_EQ(offset_of(page_first_stop()), static_cast<long>(c.page.find('\x7f')));
	}
}

// A page file is read from where it stands, as after a header line that
// the caller has read already.
TEST(PageBuffer, LoadsFromTheFilesPosition)
{
	file_handle file = file_holding("skip\nab\r\ncd\n");
	char line[16];
	ASSERT_EQ(read_file_line(line, sizeof line, file.get()), 1);
	ASSERT_EQ(load_page(file.get()), 1);
	EXPECT_EQ(page_bytes(), "ab\0cd\0\x7f"s);
}

TEST(PageBuffer, ReadsLinesInPiecesOfTheBufferSize)
{
	file_handle file = file_holding(std::string(300, 'z') + "\nend");
	char line[256];
	ASSERT_EQ(read_file_line(line, sizeof line, file.get()), 1);
	EXPECT_EQ(strlen(line), 255u);
	ASSERT_EQ(read_file_line(line, sizeof line, file.get()), 1);
	EXPECT_EQ(std::string(line), std::string(45, 'z'));
	ASSERT_EQ(read_file_line(line, sizeof line, file.get()), 1);
	EXPECT_STREQ(line, "end");
	EXPECT_EQ(read_file_line(line, sizeof line, file.get()), 0);
}

TEST(PageBuffer, GrowsAPageLongerThanItsFirstBuffer)
{
	std::string file = std::string(998, 'a') + "\n" + std::string(10, 'b') + "\n";
	ASSERT_NE(load_text(file), nullptr);
	EXPECT_EQ(page_bytes(), std::string(998, 'a') + '\0' + std::string(10, 'b') + "\0\x7f"s);
}

// A page allocator that refuses its first `refused_first` calls and every
// call for more than `largest_allowed` bytes. A regular file is first read
// whole into one buffer; when that is refused, it is read line by line
// into a buffer that grows by the capacity rule.
int refused_first;
size_t largest_allowed;
int made_calls;

void *rationed_resize(void *block, size_t size)
{
	if (made_calls++ < refused_first || size > largest_allowed)
		return nullptr;
	return realloc(block, size);
}

class PageMemory : public testing::Test {
protected:
	scoped_seam<void *(*)(void *, size_t)> rationed{page_memory_resize, rationed_resize};

	void SetUp() override
	{
		made_calls = 0;
		refused_first = 0;
		largest_allowed = SIZE_MAX;
	}
};

TEST_F(PageMemory, ReportsTheCapacityAskedForOnStandardOutput)
{
	struct memory_case {
		size_t largest_allowed;
		std::string file;
		const char *message;
	};
	const memory_case cases[] = {
		{0, "a\n", "Not enough memory for page of 1000 bytes\n"},
		// The whole file does not fit in 1000 bytes; read line by line,
		// fill 999 and a line of 10 ask for 999 + 10 + 1000.
		{1000, std::string(998, 'a') + "\n" + std::string(10, 'b') + "\n",
		 "Not enough memory for page of 2009 bytes\n"},
	};
	for (const memory_case &c : cases) {
		largest_allowed = c.largest_allowed;
		made_calls = 0;
		file_handle file = file_holding(c.file);
		int loaded = 1;
		std::string out = stdout_of([&] { loaded = load_page(file.get()); });
		EXPECT_EQ(loaded, 0);
		EXPECT_EQ(out, c.message);
		EXPECT_EQ(page_start(), nullptr);
		EXPECT_EQ(find_text(page_start(), "a"), nullptr);
	}
	largest_allowed = SIZE_MAX;
	EXPECT_NE(load_text("again\n"), nullptr);
	EXPECT_EQ(page_bytes(), "again\0\x7f"s);
}

TEST_F(PageMemory, GrowsGeometricallySoThatLoadingStaysLinear)
{
	std::string file;
	for (int i = 0; i < 40000; i++)
		file += std::string(99, 'a' + i % 26) + "\n";
	refused_first = 1;
	ASSERT_NE(load_text(file), nullptr);
	EXPECT_EQ(page_end_mark() - page_start(), 40000 * 100);
	EXPECT_LT(made_calls, 21);
}

// The line-by-line reading, which a pipe gets and a file whose whole
// buffer cannot be had, stores the same lines as the whole read.
TEST_F(PageMemory, ReadingLineByLineStoresTheSameLines)
{
	for (const stored_case &c : stored_cases()) {
		made_calls = 0;
		refused_first = 1;
		ASSERT_NE(load_text(c.file), nullptr);
		EXPECT_EQ(page_bytes(), c.page) << "file: " << testing::PrintToString(c.file);
		EXPECT_EQ(offset_of(page_first_stop()), static_cast<long>(c.page.find('\x7f')));
	}
}

// Pages mostly of plain lines, with line ends, carriage returns, NULs,
// bytes 127 and long lines placed at and around every offset of the
// 64-byte chunks that the whole read cuts at once: the whole read and the
// line-by-line read store the same lines. `seed` picks the page.
std::string mixed_page(unsigned seed)
{
	std::string page;
	unsigned state = seed * 2654435761u + 1;
	auto next = [&state](unsigned range) {
		state = state * 1103515245u + 12345u;
		return (state >> 8) % range;
	};
	size_t length = 3000 + next(6000);
	while (page.size() < length) {
		unsigned pick = next(100);
		if (pick < 70)
			page += static_cast<char>('a' + next(26));
		else if (pick < 88)
			page += '\n';
		else if (pick < 92)
			page += "\r\n";
		else if (pick < 94)
			page += '\r';
		else if (pick < 96)
			page += std::string(1, '\0');
		else if (pick < 97)
			page += '\x7f';
		else
			page += std::string(2000 + next(100), 'w');
	}
	return page;
}

TEST_F(PageMemory, WholeAndLineByLineReadsAgreeOnMixedPages)
{
	for (unsigned seed = 0; seed < 400; seed++) {
		// Plain pages (no carriage return, NUL or byte 127) for half the
		// seeds, so that the chunks are mostly taken whole.
		std::string file = mixed_page(seed);
		if (seed % 2 == 0)
			for (char &byte : file)
				if (byte == '\r' || byte == '\0' || byte == '\x7f')
					byte = 'p';
		made_calls = 0;
		refused_first = 0;
		ASSERT_NE(load_text(file), nullptr);
		std::string whole = page_bytes();
		long whole_stop = offset_of(page_first_stop());
		made_calls = 0;
		refused_first = 1;
		ASSERT_NE(load_text(file), nullptr);
		ASSERT_EQ(whole, page_bytes()) << "seed " << seed;
		ASSERT_EQ(whole_stop, offset_of(page_first_stop())) << "seed " << seed;
	}
}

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
		const char *from = page_start() + c.from;
		const char *found = c.line_start ? find_line_start(from, c.pattern) : find_text(from, c.pattern);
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
			const char *at = page_start() + origin;
			EXPECT_EQ(offset_of(find_text(at, "</table>")), expected) << place << " from " << origin;
			EXPECT_EQ(offset_of(find_line_start(at, "</table>")), expected) << place << " from " << origin;
			EXPECT_EQ(find_text(at, "absent"), nullptr);
			EXPECT_EQ(find_line_start(at, "absent"), nullptr);
		}
		EXPECT_EQ(find_text(page_end_mark(), "</table>"), nullptr);
	}
}

// A pattern's rarest bytes may stand at the next byte again, where a
// place that did not hold the pattern overlaps the one that does: "zzq"
// in "zzzq" (and, for a line start, after blanks).
TEST(PageSearch, TakesEveryPlaceOfOverlappingCandidates)
{
	ASSERT_NE(load_text("x zzzq\n  zzzq\n"), nullptr);
	EXPECT_EQ(offset_of(find_text(page_start(), "zzq")), 6);
	EXPECT_EQ(find_line_start(page_start() + 6, "zzq"), nullptr); // "zzzq" begins that line, not "zzq"
	EXPECT_EQ(find_text(page_start(), "zzzzq"), nullptr);
	EXPECT_EQ(offset_of(find_line_start(page_start() + 6, "zzzq")), 13);
}

TEST(PageSearch, NoneGivesNone)
{
	ASSERT_NE(load_text("a\n"), nullptr);
	EXPECT_EQ(find_text(nullptr, "a"), nullptr);
	EXPECT_EQ(find_line_start(nullptr, "a"), nullptr);
	EXPECT_EQ(extract_time(nullptr), nullptr);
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

struct link_case {
	std::string page;
	const char *address;
	const char *text;
	long stop; // offset of the returned position
};

TEST(PageExtract, ReadsLinks)
{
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
		const char *stop = extract_link(page_start(), address, sizeof address, text, sizeof text);
		EXPECT_STREQ(address, c.address) << c.page;
		EXPECT_STREQ(text, c.text) << c.page;
		EXPECT_EQ(offset_of(stop), c.stop) << c.page;
	}
	ASSERT_NE(load_text("\"t.htm\">IC 9\nnext\n"), nullptr);
	char address[64];
	char text[64];
	EXPECT_EQ(offset_of(find_line_start(extract_link(page_start(), address, 64, text, 64), "next")), 17);
}

TEST(PageExtract, CutsLongLinksAtTheBufferSize)
{
	std::string href;
	for (int i = 0; i < 200; i++)
		href += "a ";
	const std::string label(600, 'L');
	std::string page = "\"" + href + "\">" + label + "</a>rest\n";
	ASSERT_NE(load_text(page), nullptr);
	struct guarded {
		char buffer[256];
		unsigned char canary[32];
	} address, text;
	memset(address.canary, 0xAA, sizeof address.canary);
	memset(text.canary, 0xAA, sizeof text.canary);
	const char *stop = extract_link(page_start(), address.buffer, sizeof address.buffer,
					text.buffer, sizeof text.buffer);
	std::string expanded;
	for (int i = 0; i < 200; i++)
		expanded += "a%20";
	// 63 whole "a%20" and the "a" of the next fit in 255 bytes.
	EXPECT_EQ(std::string(address.buffer), expanded.substr(0, 253));
	EXPECT_EQ(std::string(text.buffer), label.substr(0, 255));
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
		EXPECT_STREQ(extract_time(page_start()), c.rest) << c.page;
		EXPECT_STREQ(time_text, c.time) << c.page;
	}
	ASSERT_NE(load_text(std::string(300, '9') + ":" + std::string(300, '8') + "<\n"), nullptr);
	EXPECT_STREQ(extract_time(page_start()), "<");
	EXPECT_EQ(std::string(time_text), std::string(255, '9'));

	strcpy(time_text, "kept");
	ASSERT_NE(load_text(""), nullptr);
	EXPECT_EQ(extract_time(page_start()), nullptr);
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
		strcpy(text, c.text);
		remove_blanks(text);
		EXPECT_STREQ(text, c.kept);
	}
}

} // namespace
