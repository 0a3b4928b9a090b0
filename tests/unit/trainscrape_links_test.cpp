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

// A list of the test's own, released at its end (the program's list
// lives until the program ends).
struct local_list {
	train_page *front = nullptr;
	~local_list()
	{
		while (front != nullptr) {
			train_page *next = front->next;
			free(const_cast<char *>(front->page_path));
			free(front);
			front = next;
		}
	}
};

std::vector<entry> links_of(const std::string &text)
{
	local_list list;
	add_train_links(&list.front, text.c_str());
	return entries_of(list.front);
}

TEST(TrainLinks, LinkFoundLastComesFirst)
{
	local_list list;
	add_train_links(&list.front, "<a href='/orario/treno/1.html'>1</a> <a href='/orario/treno/2.html'>2</a>");
	add_train_links(&list.front, "<a href='/orario/treno/3.html'>3</a>");
	EXPECT_EQ(entries_of(list.front), (std::vector<entry>{{"/orario/treno/3.html", "3.html"},
							{"/orario/treno/2.html", "2.html"},
							{"/orario/treno/1.html", "1.html"}}));
}

TEST(TrainLinks, EachPathOnceButEqualNamesFromOtherPaths)
{
	local_list list;
	add_train_links(&list.front, "'/orario/treno/1.html' '/orario/treno/1.html' '/orario/treno/x/1.html'");
	add_train_links(&list.front, "'/orario/treno/1.html' '/orario/treno/x/1.html' '/orario/treno/1.HTML'");
	EXPECT_EQ(entries_of(list.front), (std::vector<entry>{{"/orario/treno/1.HTML", "1.HTML"},
							{"/orario/treno/x/1.html", "1.html"},
							{"/orario/treno/1.html", "1.html"}}));
}

TEST(TrainLinks, OnlyASingleQuoteEndsALink)
{
	EXPECT_EQ(links_of("href='http://www.orario.example/orario/treno/77.html?x=1'"),
		  (std::vector<entry>{{"/orario/treno/77.html?x=1", "77.html?x=1"}}));
	EXPECT_EQ(links_of("href=\"/orario/treno/8 \"<b>\nx'"),
		  (std::vector<entry>{{"/orario/treno/8 \"<b>\nx", "8 \"<b>\nx"}}));
	EXPECT_EQ(links_of("'/orario/treno/'"), (std::vector<entry>{{"/orario/treno/", ""}}));
	EXPECT_EQ(links_of("'/orario/treno/a/orario/treno/b' '/orario/treno/b'"),
		  (std::vector<entry>{{"/orario/treno/b", "b"}, {"/orario/treno/a/orario/treno/b", "b"}}));
	EXPECT_EQ(links_of("'/orario/TRENO/1' 'orario/treno/2' '/orario/treno"), std::vector<entry>{});
}

TEST(TrainLinks, LinksTooLongOrWithoutQuoteAreDropped)
{
	std::string longest = "/orario/treno/" + std::string(255 - 14, 'a');
	std::string too_long = longest + "b";
	EXPECT_EQ(links_of("'" + too_long + "' '" + longest + "'"),
		  (std::vector<entry>{{longest, longest.substr(14)}}));
	EXPECT_EQ(links_of("'/orario/treno/1' '/orario/treno/2 /orario/treno/3"),
		  (std::vector<entry>{{"/orario/treno/1", "1"}}));
}

class CollectTrainLinks : public in_work_directory {
};

TEST_F(CollectTrainLinks, ReadsTheSavedPageUpToANulByte)
{
	write_file("saved.htm", std::string("'/orario/treno/1.html'") + '\0' + "'/orario/treno/2.html'");
	train_page *before = train_page_list;
	captured_output output = output_of([] { EXPECT_EQ(collect_train_links("saved.htm"), 1); });
	EXPECT_EQ(entries_of(train_page_list, before), (std::vector<entry>{{"/orario/treno/1.html", "1.html"}}));
	EXPECT_EQ(output.err, "");
}

TEST_F(CollectTrainLinks, FileThatCannotBeOpenedIsReported)
{
	train_page *before = train_page_list;
	captured_output output = output_of([] { EXPECT_EQ(collect_train_links("-x.htm"), 0); });
	EXPECT_EQ(train_page_list, before);
	EXPECT_EQ(output.err, "-x.htm: " + std::string(strerror(ENOENT)) + "\n");
	EXPECT_EQ(output.out, "");
}

} // namespace
