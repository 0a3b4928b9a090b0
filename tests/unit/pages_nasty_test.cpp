// Hostile input for the page buffer and the parsers: binary junk, pages
// made of the parsers' own markers in random order, a line of megabytes,
// and pages cut at every byte. None may crash, hang or lose the record's
// terminator.
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_list.h"
#include "boardscrape/pages/train_page.h"
#include "pages_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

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
	return stdout_of([&] { parse_train_page(file.get(), "T"); });
}

int board_result_of(const std::string &page)
{
	file_handle file = file_holding(page);
	return parse_board_page(file.get());
}

size_t listed_count()
{
	size_t count = 0;
	for (const train_entry *entry = train_list; entry != nullptr; entry = entry->next)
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
	reset_train_list();
	EXPECT_EQ(board_result_of(junk), 0);
	EXPECT_EQ(train_list, nullptr);
}

TEST(NastyPages, MarkersInRandomOrder)
{
	// The last piece, which makes every board empty, is left out.
	const std::string pieces[] = {
		"<tr>", "<TR>", "<tr class=\"x\">", "<td class=\"c\">", "</td>", "<a href=\"", "<a href=",
		"</a>", "\">", "\"", ">", "&nbsp;", "Arr&#234;t</th>", "</tr>", "</table>", "<table ",
		"Ce plan montre", "All stops shown up to this sign", "Avant le signe ", "07:05", "12",
		":", " ", "IC 1", "\n", "\n", "\n", "\r\n", std::string(1, '\0'), "\x7f", "\t",
		"aucun train ne circule",
	};
	random_bytes random{11};
	for (int page_number = 0; page_number < 300; page_number++) {
		std::string page;
		for (int i = 0; i < 400; i++) {
			uint32_t pick = random.next() % (sizeof pieces / sizeof pieces[0] - 1);
			page += pieces[pick];
		}
		EXPECT_TRUE(ends_with_terminator(train_record_of(page))) << page_number;
		board_result_of(page);
	}
	reset_train_list();
}

TEST(NastyPages, LineOfMegabytes)
{
	std::string line = "Arr&#234;t</th></tr>Ce plan montre<table ";
	while (line.size() < 5u * 1024 * 1024)
		line += "<td class=\"x\"><a href=\"y z\">IC 9</a>&nbsp;07:05</td></tr><tr>";
	line += "</table>";
	ASSERT_EQ(load_page(file_holding(line + "\n").get()), 1);
	size_t pieces = (line.size() + 2046) / 2047;
	EXPECT_EQ(static_cast<size_t>(page_end_mark() - page_start()), line.size() + pieces);
	EXPECT_TRUE(ends_with_terminator(train_record_of(line)));
	reset_train_list();
	board_result_of(line);
	reset_train_list();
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
		reset_train_list();
		int result = board_result_of(page.substr(0, length));
		ASSERT_LE(listed_count(), 2u) << length;
		// Cut before the end marker, a board lists nothing and succeeds.
		if (result == 1) {
			ASSERT_TRUE(listed_count() == 0 || listed_count() == 2) << length;
		}
	}
	reset_train_list();
	EXPECT_EQ(board_result_of(page), 1);
	EXPECT_EQ(listed_count(), 2u);
	reset_train_list();
}

} // namespace
