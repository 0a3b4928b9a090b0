// The page buffer: loading a page, as lines with their ends removed, from
// a file read whole or line by line, and when memory runs out.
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
		EXPECT_EQ(offset_of(test_page.first_stop), static_cast<long>(c.page.find('\x7f')));
	}
}

// A page file is read from where it stands, as after a header line that
// the caller has read already.
TEST(PageBuffer, LoadsFromTheFilesPosition)
{
	file_handle file = file_holding("skip\nab\r\ncd\n");
	char line[16];
	ASSERT_EQ(read_file_line(line, sizeof line, file.get()), 1);
	ASSERT_EQ(load_page(&test_page, file.get()), 1);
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
		// A first line of 999 leaves no room in 1000 for its NUL and the
		// end mark.
		{1000, std::string(999, 'a') + "\nb\n", "Not enough memory for page of 1999 bytes\n"},
	};
	for (const memory_case &c : cases) {
		largest_allowed = c.largest_allowed;
		made_calls = 0;
		file_handle file = file_holding(c.file);
		int loaded = 1;
		std::string out = stdout_of([&] { loaded = load_page(&test_page, file.get()); });
		EXPECT_EQ(loaded, 0);
		EXPECT_EQ(out, c.message);
		EXPECT_EQ(test_page.start, nullptr);
		EXPECT_EQ(find_text(test_page, test_page.start, "a"), nullptr);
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
	EXPECT_EQ(test_page.end - test_page.start, 40000 * 100);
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
		EXPECT_EQ(offset_of(test_page.first_stop), static_cast<long>(c.page.find('\x7f')));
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
		long whole_stop = offset_of(test_page.first_stop);
		made_calls = 0;
		refused_first = 1;
		ASSERT_NE(load_text(file), nullptr);
		ASSERT_EQ(whole, page_bytes()) << "seed " << seed;
		ASSERT_EQ(whole_stop, offset_of(test_page.first_stop)) << "seed " << seed;
	}
}

} // namespace

// A page is a value: two of them are held apart, each load replaces only
// the page it is given, and a position is searched only in its own page.
TEST(PageValue, TwoPagesAreHeldApartAndEachLoadReplacesItsOwn)
{
	page_buffer first;
	page_buffer second;
	EXPECT_TRUE(page_invariants_hold(first));
	ASSERT_EQ(load_page(&first, file_holding("a\n").get()), 1);
	ASSERT_EQ(load_page(&second, file_holding("b\n\x7f" "c\n").get()), 1);
	EXPECT_EQ(std::string(first.start, first.end + 1), "a\0\x7f"s);
	EXPECT_EQ(std::string(second.start, second.end + 1), "b\0\x7f" "c\0\x7f"s);
	EXPECT_EQ(second.first_stop, second.start + 2);
	EXPECT_TRUE(page_invariants_hold(first) && page_invariants_hold(second));
	EXPECT_EQ(find_text(first, second.start, "b"), nullptr);
	EXPECT_EQ(find_text(second, second.start, "b"), second.start + 1);

	ASSERT_EQ(load_page(&first, file_holding("").get()), 1);
	EXPECT_EQ(first.start, first.end);
	EXPECT_EQ(*first.end, '\x7f');
	EXPECT_EQ(std::string(second.start, second.end + 1), "b\0\x7f" "c\0\x7f"s);

	give_up_page(&second);
	EXPECT_EQ(second.start, nullptr);
	EXPECT_EQ(second.end, nullptr);
	EXPECT_TRUE(page_invariants_hold(second));
	EXPECT_EQ(find_line_start(second, second.start, "b"), nullptr);
}

// Each way a page can be broken fails the check that the readers assert,
// and the page put back passes it again.
TEST(PageValue, EveryBrokenPartFailsTheInvariants)
{
	page_buffer page;
	ASSERT_EQ(load_page(&page, file_holding("b\n\x7f" "c\n").get()), 1);
	ASSERT_TRUE(page_invariants_hold(page));
	struct broken_case {
		const char *what;
		void (*breaks)(page_buffer &);
	};
	const broken_case cases[] = {
		{"first stop after the end", [](page_buffer &p) { p.first_stop = p.end + 1; }},
		{"first stop no byte 127", [](page_buffer &p) { p.first_stop = p.start; }},
		{"end mark overwritten", [](page_buffer &p) { p.bytes[p.fill] = 'x'; }},
		{"last line without its NUL", [](page_buffer &p) { p.bytes[p.fill - 1] = 'x'; }},
		{"end not after the fill", [](page_buffer &p) { p.fill--; }},
		{"no room for the end mark", [](page_buffer &p) { p.capacity = p.fill; }},
		{"more capacity than memory", [](page_buffer &p) { p.capacity = p.allocated + 1; }},
		{"start not the buffer", [](page_buffer &p) { p.start = p.bytes + 1; }},
	};
	const page_buffer &held = page;
	const char *start = held.start, *first_stop = held.first_stop, *end = held.end;
	const int64_t capacity = held.capacity, fill = held.fill, allocated = held.allocated;
	const std::string bytes(page.bytes, page.bytes + fill + 1);
	for (const broken_case &c : cases) {
		c.breaks(page);
		EXPECT_FALSE(page_invariants_hold(page)) << c.what;
		page.start = start, page.first_stop = first_stop, page.end = end;
		page.capacity = capacity, page.fill = fill, page.allocated = allocated;
		memcpy(page.bytes, bytes.data(), bytes.size());
		EXPECT_TRUE(page_invariants_hold(page)) << c.what;
	}
	page_buffer none;
	none.fill = 1;
	EXPECT_FALSE(page_invariants_hold(none));
	// A first stop before the start, in memory that holds a byte 127
	// there; the page is emptied before it ends, as it owns none of it.
	char block[] = "\x7f" "b\0\x7f";
	page_buffer before;
	before.bytes = block + 1;
	before.start = before.bytes;
	before.first_stop = block;
	before.end = block + 3;
	before.fill = 2;
	before.capacity = before.allocated = 3;
	EXPECT_FALSE(page_invariants_hold(before));
	before.first_stop = before.end;
	EXPECT_TRUE(page_invariants_hold(before));
	before.bytes = nullptr;
	before.start = before.first_stop = before.end = nullptr;
	before.fill = 0;
}

// A page that a browser saved is written back as sent and then read
// through the block of the line-by-line read: one longer than that block
// is read whole, each line once.
TEST(PageBuffer, ASavedPageLongerThanOneBlockIsReadWhole)
{
	std::string lines;
	for (int i = 0; i < 8000; i++)
		lines += "<p>" + std::to_string(i) + "</p>\n";
	const std::string head = "<html><head><title>x</title></head>\n<body>\n";
	ASSERT_NE(load_text(head + lines), nullptr);
	std::string expected = head + lines;
	for (char &byte : expected)
		if (byte == '\n')
			byte = '\0';
	EXPECT_EQ(page_bytes(), expected + "\x7f");
}

#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG) && !defined(_WIN32)
// Where assert is checked, a page whose end mark was overwritten stops
// the first reader that is given it, before any byte past it is read.
TEST(PageValueDeathTest, AReaderGivenAPageWithoutItsEndMarkStops)
{
	page_buffer page;
	ASSERT_EQ(load_page(&page, file_holding("ab\n").get()), 1);
	page.bytes[page.fill] = 'x';
	EXPECT_DEATH(find_text(page, page.start, "b"), "page_invariants_hold");
	EXPECT_DEATH(extract_time(page, page.start), "page_invariants_hold");
	page.bytes[page.fill] = '\x7f';
	EXPECT_EQ(find_text(page, page.start, "b"), page.start + 2);
}
#endif
