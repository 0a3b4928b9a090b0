/*
 * Checks how links to train pages are picked out of page text and gathered in a train_pages list.
 * The first tests pass text straight to add_train_links; the fixture at the end goes through
 * collect_train_links and real files. entries_of copies the linked list into a vector of path and
 * name pairs, which makes order, duplicates and contents comparable in one step. A list may be
 * filled by several calls, and it remembers paths across them.
 */
#include "trainscrape/train_links.h"
#include "trainscrape_support.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct entry {
	std::string page_path;
	std::string page_name;
	bool operator==(const entry &other) const
	{
		return page_path == other.page_path && page_name == other.page_name;
	}
};

// Lets GoogleTest print both strings when a comparison fails.
std::ostream &operator<<(std::ostream &stream, const entry &e)
{
	return stream << "{'" << e.page_path << "', '" << e.page_name << "'}";
}

// The entries of `list` from the front, up to `end`.
std::vector<entry> entries_of(const train_page *list, const train_page *end = nullptr)
{
	std::vector<entry> entries;
	for (; list != end; list = list->next)
		entries.push_back({list->page_path, list->page_name});
	return entries;
}

std::vector<entry> links_of(const std::string &text)
{
	train_pages list;
	add_train_links(&list, text.c_str());
	return entries_of(list.front);
}

TEST(TrainLinks, LinkFoundLastComesFirst)
{
	train_pages list;
	add_train_links(&list, "<a href='/orario/treno/1.html'>1</a> <a href='/orario/treno/2.html'>2</a>");
	add_train_links(&list, "<a href='/orario/treno/3.html'>3</a>");
	EXPECT_EQ(entries_of(list.front), (std::vector<entry>{{"/orario/treno/3.html", "3.html"},
							{"/orario/treno/2.html", "2.html"},
							{"/orario/treno/1.html", "1.html"}}));
}

// The whole path decides whether a link is known, with case counted: 1.HTML is new beside 1.html,
// and x/1.html is kept although its name is already taken.
TEST(TrainLinks, EachPathOnceButEqualNamesFromOtherPaths)
{
	train_pages list;
	add_train_links(&list, "'/orario/treno/1.html' '/orario/treno/1.html' '/orario/treno/x/1.html'");
	add_train_links(&list, "'/orario/treno/1.html' '/orario/treno/x/1.html' '/orario/treno/1.HTML'");
	EXPECT_EQ(entries_of(list.front), (std::vector<entry>{{"/orario/treno/1.HTML", "1.HTML"},
							{"/orario/treno/x/1.html", "1.html"},
							{"/orario/treno/1.html", "1.html"}}));
}

// 500 paths make the index grow several times; each path seen again
// afterwards, in another page, is still known, while a path that differs
// only in its length is new.
TEST(TrainLinks, PathsSeenAgainAfterTheIndexHasGrown)
{
	train_pages list;
	std::string page;
	std::vector<entry> expected;
	for (int i = 0; i < 500; i++) {
		std::string path = "/orario/treno/" + std::to_string(i);
		page += "<a href='" + path + "'>" + std::to_string(i) + "</a>\n";
		// New links go to the front of the list, so the expected entries are built in reverse of
		// the page order.
		expected.insert(expected.begin(), {path, std::to_string(i)});
	}
	add_train_links(&list, page.c_str());
	add_train_links(&list, page.c_str());
	EXPECT_EQ(entries_of(list.front), expected);
	// 49 is already known and adds nothing; 4999 begins with known paths such as 499 but must
	// still count as new.
	add_train_links(&list, "'/orario/treno/49' '/orario/treno/4999'");
	expected.insert(expected.begin(), {"/orario/treno/4999", "4999"});
	EXPECT_EQ(entries_of(list.front), expected);
}

TEST(TrainLinks, OnlyASingleQuoteEndsALink)
{
	// A link starts at "/orario/treno/", whatever precedes it, and runs to the next single quote,
	// so double quotes, blanks, tags and line breaks stay in it. Its name is what follows the last
	// slash, which may be empty.
	EXPECT_EQ(links_of("href='http://www.orario.example/orario/treno/77.html?x=1'"),
		  (std::vector<entry>{{"/orario/treno/77.html?x=1", "77.html?x=1"}}));
	EXPECT_EQ(links_of("href=\"/orario/treno/8 \"<b>\nx'"),
		  (std::vector<entry>{{"/orario/treno/8 \"<b>\nx", "8 \"<b>\nx"}}));
	EXPECT_EQ(links_of("'/orario/treno/'"), (std::vector<entry>{{"/orario/treno/", ""}}));
	// The prefix inside the first link does not start a second one; the entry for /orario/treno/b
	// comes from the second quoted text.
	EXPECT_EQ(links_of("'/orario/treno/a/orario/treno/b' '/orario/treno/b'"),
		  (std::vector<entry>{{"/orario/treno/b", "b"}, {"/orario/treno/a/orario/treno/b", "b"}}));
	// The prefix is matched exactly: other case, a missing first slash or a missing last slash
	// gives no link.
	EXPECT_EQ(links_of("'/orario/TRENO/1' 'orario/treno/2' '/orario/treno"), std::vector<entry>{});
}

TEST(TrainLinks, LinksTooLongOrWithoutQuoteAreDropped)
{
	// The prefix has 14 characters, so this path has 255, the longest that is kept; one more
	// character drops the link instead of shortening it.
	std::string longest = "/orario/treno/" + std::string(255 - 14, 'a');
	std::string too_long = longest + "b";
	EXPECT_EQ(links_of("'" + too_long + "' '" + longest + "'"),
		  (std::vector<entry>{{longest, longest.substr(14)}}));
	EXPECT_EQ(links_of("'/orario/treno/1' '/orario/treno/2 /orario/treno/3"),
		  (std::vector<entry>{{"/orario/treno/1", "1"}}));
}

class CollectTrainLinks : public in_temp_directory {
};

TEST_F(CollectTrainLinks, ReadsTheSavedPageUpToANulByte)
{
	// Adding '\0' as a character keeps it inside the string; the second link then lies behind it
	// and must not be found.
	write_file("saved.htm", std::string("'/orario/treno/1.html'") + '\0' + "'/orario/treno/2.html'");
	train_pages list;
	int collected = -1;
	captured_output output = output_of([&] { collected = collect_train_links(&list, "saved.htm"); });
	EXPECT_EQ(collected, 1);
	EXPECT_EQ(entries_of(list.front), (std::vector<entry>{{"/orario/treno/1.html", "1.html"}}));
	EXPECT_EQ(output.err, "");
}

TEST_F(CollectTrainLinks, FileThatCannotBeOpenedIsReported)
{
	train_pages list;
	int collected = -1;
	// The leading dash must be taken as part of a file name. The fixture's folder is empty, so
	// opening it fails with ENOENT.
	captured_output output = output_of([&] { collected = collect_train_links(&list, "-x.htm"); });
	EXPECT_EQ(collected, 0);
	EXPECT_EQ(list.front, nullptr);
	EXPECT_EQ(output.err, "-x.htm: " + std::string(strerror(ENOENT)) + "\n");
	EXPECT_EQ(output.out, "");
}

} // namespace
