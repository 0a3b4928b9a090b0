// Hostile input for the page buffer and the parsers: binary junk, pages
// made of the parsers' own markers in random order, a line of megabytes,
// and pages cut at every byte. None may crash, hang or lose the record's
// terminator.
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/line_scanner.h"
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_list.h"
#include "boardscrape/pages/train_page.h"
#include "pages_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct random_bytes {
	uint32_t state;
	uint32_t next()
	{
		state = state * 1664525u + 1013904223u;
		return state >> 8;
	}
};

bool ends_with_terminator(const std::string &out)
{
	return out.size() >= 3 && out.compare(out.size() - 3, 3, ".\n\n") == 0;
}

std::string train_record_of(const std::string &page)
{
	file_handle file = file_holding(page);
	return stdout_of([&] { parse_train_page(&test_page, file.get(), "T"); });
}

int board_result_of(train_list *list, const std::string &page)
{
	file_handle file = file_holding(page);
	return parse_board_page(&test_page, list, file.get());
}

size_t listed_count(const train_list &list)
{
	size_t count = 0;
	for (const train_entry *entry = list.front; entry != nullptr; entry = entry->next)
		count++;
	return count;
}

TEST(NastyPages, BinaryJunk)
{
	random_bytes random{7};
	std::string junk;
	for (int i = 0; i < (1 << 20); i++)
		junk += static_cast<char>(random.next());
	EXPECT_EQ(train_record_of(junk), ".\n\n");
	train_list trains;
	EXPECT_EQ(board_result_of(&trains, junk), 0);
	EXPECT_EQ(trains.front, nullptr);
}

// Every train that a board page gives: a name without blanks, met once,
// made of the page's own link text, and an address found in the page.
void expect_trains_from(const train_list &list, const std::string &page, int page_number)
{
	std::string without_blanks;
	for (char c : page)
		if (c != ' ')
			without_blanks += c;
	std::vector<std::string> names;
	for (const train_entry *entry = list.front; entry != nullptr; entry = entry->next) {
		std::string name = entry->name;
		std::string address = entry->address;
		for (size_t at; (at = address.find("%20")) != std::string::npos;)
			address.replace(at, 3, " ");
		EXPECT_EQ(name.find(' '), std::string::npos) << page_number;
		EXPECT_NE(without_blanks.find(name), std::string::npos) << page_number << " " << name;
		EXPECT_NE(page.find(address), std::string::npos) << page_number << " " << address;
		EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << page_number << " " << name;
		names.push_back(name);
	}
}

TEST(NastyPages, MarkersInRandomOrder)
{
	// The last piece, which makes every board empty, is left out.
	const std::string pieces[] = {
		"<tr>", "<TR>", "<tr class=\"x\">", "<td class=\"c\">", "</td>", "<a href=\"", "<a href=",
		"</a>", "\">", "\"", ">", "&nbsp;", "Arr&#234;t</th>", "</tr>", "</table>", "<table ",
		"Ce plan montre", "All stops shown up to this sign", "Avant le signe ", "07:05", "12",
		":", " ", "IC 1", "\n", "\n", "\n", "\r\n", std::string(1, '\0'), "\x7f", "\t",
		"\n<tr>\n", "\n<a href=\"", "\nAll stops shown up to this sign\n",
		"aucun train ne circule",
	};
	// Half the pages open as a board does, so that some rows are read.
	const std::string board_opening = "Ce plan montre\n<table class=\"b\">\n<tr><th>T</th></tr>\n";
	random_bytes random{11};
	int succeeded = 0;
	size_t gathered = 0;
	for (int page_number = 0; page_number < 300; page_number++) {
		std::string page = page_number % 2 == 0 ? board_opening : "";
		for (int i = 0; i < 400; i++) {
			uint32_t pick = random.next() % (sizeof pieces / sizeof pieces[0] - 1);
			page += pieces[pick];
		}
		EXPECT_TRUE(ends_with_terminator(train_record_of(page))) << page_number;
		train_list trains;
		int result = board_result_of(&trains, page);
		EXPECT_TRUE(result == 0 || result == 1) << page_number;
		succeeded += result;
		gathered += listed_count(trains);
		expect_trains_from(trains, page, page_number);
	}
	// The pages are no mere junk: some boards hold and give trains.
	EXPECT_GT(succeeded, 0);
	EXPECT_GT(gathered, 0u);
}

TEST(NastyPages, LineOfMegabytes)
{
	std::string line = "Arr&#234;t</th></tr>Ce plan montre<table ";
	while (line.size() < 5u * 1024 * 1024)
		line += "<td class=\"x\"><a href=\"y z\">IC 9</a>&nbsp;07:05</td></tr><tr>";
	line += "</table>";
	ASSERT_EQ(load_page(&test_page, file_holding(line + "\n").get()), 1);
	size_t pieces = (line.size() + 2046) / 2047;
	EXPECT_EQ(static_cast<size_t>(test_page.end - test_page.start), line.size() + pieces);
	EXPECT_TRUE(ends_with_terminator(train_record_of(line)));

	// A board with a line of megabytes between its rows: the rows on both
	// sides are read.
	const std::string board = "<p>Ce plan montre</p>\n<table class=\"board\">\n<tr><th>Train</th></tr>\n"
				  "<tr>\n<td>07:05</td>\n<a href=\"/t/A1\">A 1</a>\n</tr>\n" +
				  std::string(5u * 1024 * 1024, 'x') +
				  "\n<tr>\n<td>08:00</td>\n<a href=\"/t/B2\">B2</a>\n</tr>\n"
				  "All stops shown up to this sign\n<tr>\n";
	train_list trains;
	EXPECT_EQ(board_result_of(&trains, board), 1);
	ASSERT_EQ(listed_count(trains), 2u);
	EXPECT_STREQ(trains.front->name, "B2");
	EXPECT_STREQ(trains.front->next->name, "A1");
	EXPECT_STREQ(trains.front->next->address, "/t/A1");
}

// A line of a megabyte is cut into some 500 pieces; each piece's search
// for its line end must go no further than the piece, or the load takes
// time that grows with the square of the line. Counted in bytes looked
// at, so that the fault shows in every build, however fast.
TEST(NastyPages, LongLineIsScannedOnce)
{
	const size_t size = 1024 * 1024;
	struct {
		const char *what;
		std::string line;
	} cases[] = {
		{"no line feed", std::string(size, 'x')},
		{"a carriage return and line feed at the end", std::string(size, 'x') + "\r\n"},
		{"a NUL in every piece", std::string(size, 'x')},
		{"bytes 127", std::string(size, '\x7f')},
	};
	for (size_t at = 100; at < size; at += 1500)
		cases[2].line[at] = '\0';
	for (const auto &c : cases) {
		size_t before = line_bytes_examined;
		ASSERT_EQ(load_page(&test_page, file_holding(c.line).get()), 1) << c.what;
		EXPECT_LE(line_bytes_examined - before, 2 * c.line.size()) << c.what;
		size_t pieces = (size + longest_piece - 1) / longest_piece;
		EXPECT_EQ(test_page.first_stop - test_page.start, c.what == cases[3].what ? 0 : test_page.end - test_page.start)
			<< c.what;
		if (c.what != cases[2].what) {
			EXPECT_EQ(static_cast<size_t>(test_page.end - test_page.start), size + pieces) << c.what;
		}
	}
}

std::string example(const std::string &path)
{
	std::ifstream in(std::string(EXAMPLES_DIR) + "/" + path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

TEST(NastyPages, TrainPageCutAtEveryByte)
{
	const std::string page = example("boardscrape/trains/IC4711.htm");
	ASSERT_FALSE(page.empty());
	const std::string full = train_record_of(page);
	for (size_t length = 0; length < page.size(); length++) {
		std::string record = train_record_of(page.substr(0, length));
		ASSERT_TRUE(ends_with_terminator(record)) << length;
		ASSERT_LE(record.size(), full.size() + 8) << length;
	}
}

TEST(NastyPages, BoardCutAtEveryByte)
{
	const std::string page = example("boardscrape/boards/Amont.htm");
	ASSERT_FALSE(page.empty());
	for (size_t length = 0; length < page.size(); length++) {
		train_list trains;
		int result = board_result_of(&trains, page.substr(0, length));
		ASSERT_LE(listed_count(trains), 2u) << length;
		// Cut before the end marker, a board lists nothing and succeeds.
		if (result == 1) {
			ASSERT_TRUE(listed_count(trains) == 0 || listed_count(trains) == 2) << length;
		}
	}
	train_list trains;
	EXPECT_EQ(board_result_of(&trains, page), 1);
	EXPECT_EQ(listed_count(trains), 2u);
}

} // namespace
