// The bundled example pages give the records and trains that the README
// shows.
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "boardscrape/pages/train_list.h"
#include "boardscrape/pages/train_page.h"
#include "pages_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the parsers over bundled HTML pages and compares what they print or collect with values
// written out here. Train pages are parsed with standard output captured, while boards fill a list
// that is flattened to "name address" strings for comparison. The pages are parsed into the shared
// test_page, so each load replaces the one before it.
const std::string examples = EXAMPLES_DIR;

// An unreadable path gives an empty string rather than an error, so callers that compare two files
// must check for emptiness first.
std::string file_bytes(const std::string &path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

// The record is the exact output, terminator included; character references such as "&#226;" stay
// undecoded in it.
struct example_train {
	const char *name;
	const char *record;
};

const example_train example_trains[] = {
	{"IC4711", "Train: IC4711.htm\n"
		   "Enter: 07:05, Amont\n"
		   "\t07:30, 07:32, Bourg\n"
		   "\t07:58, 08:00, Ch&#226;teau-Vieux\n"
		   "\t08:41, -, Dorville\n"
		   ".\n\n"},
	{"RE802", "Train: RE802.htm\n"
		  "Enter: 06:12, Bourg\n"
		  "\t06:40, 06:41, Ch&#226;teau-Vieux\n"
		  "\t07:15, -, Val-Fleuri\n"
		  ".\n\n"},
	{"TER17", "Train: TER17.htm\n"
		  "Enter: 09:20, Amont\n"
		  "\t09:31, 09:32, Les Granges\n"
		  "\t10:15, -, Val-Fleuri\n"
		  ".\n\n"},
};

TEST(ExamplePages, TrainPagesGiveTheirRecords)
{
	for (const example_train &train : example_trains) {
		std::string name = std::string(train.name) + ".htm";
		file_handle file = open_file(examples + "/boardscrape/trains/" + name);
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(stdout_of([&] { parse_train_page(&test_page, file.get(), name.c_str()); }), train.record);
	}
}

TEST(ExamplePages, TheDemoSiteServesTheSameTrainPages)
{
	for (const example_train &train : example_trains) {
		std::string saved = file_bytes(examples + "/boardscrape/trains/" + train.name + ".htm");
		// Without this check, two missing files would both read as empty and compare equal.
		EXPECT_FALSE(saved.empty());
		EXPECT_EQ(file_bytes(examples + "/site/fr/train/" + train.name), saved) << train.name;
	}
}

std::vector<std::string> listed_trains(const train_list &list)
{
	std::vector<std::string> trains;
	for (const train_entry *entry = list.front; entry != nullptr; entry = entry->next)
		trains.push_back(std::string(entry->name) + " " + entry->address);
	return trains;
}

// Gives -1 when the file cannot be opened, which keeps a missing example apart from the parser's
// own 0 for failure and 1 for success.
int parse_board_file(train_list *list, const std::string &path)
{
	file_handle file = open_file(path);
	return file != nullptr ? parse_board_page(&test_page, list, file.get()) : -1;
}

TEST(ExamplePages, BoardsListTheirTrains)
{
	// Both boards go into one list, and later finds stand at the front: Amont gives IC4711 and
	// then TER17, and Bourg puts RE802 before them.
	train_list two_boards;
	EXPECT_EQ(parse_board_file(&two_boards, examples + "/boardscrape/boards/Amont.htm"), 1);
	EXPECT_EQ(parse_board_file(&two_boards, examples + "/boardscrape/boards/Bourg.htm"), 1);
	EXPECT_EQ(listed_trains(two_boards), (std::vector<std::string>{
					   "RE802 http://horaires.example/fr/train/RE802",
					   "TER17 http://horaires.example/fr/train/TER17",
					   "IC4711 http://horaires.example/fr/train/IC4711",
				   }));

	train_list site_board;
	EXPECT_EQ(parse_board_file(&site_board, examples + "/site/fr/board"), 1);
	EXPECT_EQ(listed_trains(site_board), (std::vector<std::string>{
					   "TER17 http://horaires.example/fr/train/TER17",
					   "IC4711 http://horaires.example/fr/train/IC4711",
					   "RE802 http://horaires.example/fr/train/RE802",
				   }));
}

TEST(ExamplePages, StationPageNamesItsBoard)
{
	file_handle file = open_file(examples + "/boardscrape/stations/Amont-station.htm");
	ASSERT_NE(file, nullptr);
	ASSERT_EQ(load_page(&test_page, file.get()), 1);
	const char *content = find_text(test_page, test_page.start, "hafasContent");
	// Each search begins where the last one ended, so this is the first "href=" after "passive"
	// within the content, not an earlier link. The position returned lies just past the match, at
	// the address's opening quote, where extract_link starts reading.
	const char *href = find_text(test_page, find_text(test_page, content, "passive"), "href=");
	ASSERT_NE(href, nullptr);
	char address[512];
	char text[512];
	extract_link(test_page, href, address, sizeof address, text, sizeof text);
	EXPECT_STREQ(address, "http://horaires.example/fr/board?station=Amont&time=actual&boardType=dep");
}

} // namespace
