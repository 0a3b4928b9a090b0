// Train pages and station boards saved by a browser, in each of its
// forms, give what the page as the server sent it gives.
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/train_list.h"
#include "boardscrape/pages/train_page.h"
#include "pages_support.h"
#include "saved_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string examples = EXAMPLES_DIR;

struct saved_page {
	const char *name; // of the saved forms
	std::string sent; // the page as sent
};

std::string train_record(const std::string &path)
{
	file_handle file = open_file(path);
	if (file == nullptr)
		return "";
	return stdout_of([&] { parse_train_page(&test_page, file.get(), "T"); });
}

// The trains of a board, newest first, as "name address", and the result.
std::vector<std::string> board_trains(const std::string &path)
{
	std::vector<std::string> trains;
	file_handle file = open_file(path);
	if (file == nullptr)
		return trains;
	train_list list;
	trains.push_back(parse_board_page(&test_page, &list, file.get()) ? "success" : "failure");
	for (const train_entry *entry = list.front; entry != nullptr; entry = entry->next)
		trains.push_back(std::string(entry->name) + " " + entry->address);
	return trains;
}

} // namespace

TEST(SavedTrainPage, EveryFormGivesTheRecordOfThePageAsSent)
{
	const saved_page pages[] = {
		{"IC4711", examples + "/boardscrape/trains/IC4711.htm"},
		{"RE802", examples + "/boardscrape/trains/RE802.htm"},
		{"TER17", examples + "/boardscrape/trains/TER17.htm"},
		{"fr_train_names", sent_page_path("fr_train_names.htm")},
	};
	for (const saved_page &page : pages) {
		std::string sent = train_record(page.sent);
		EXPECT_GT(sent.size(), 20u) << page.name << " gives a record as sent";
		for (const char *ending : saved_form_endings)
			EXPECT_EQ(train_record(saved_form_path(page.name, ending)), sent) << page.name << ending;
	}
}

// Characters beyond ASCII come out as the references of the page as
// sent, whether windows-1252 has them or not, and named ones stay.
TEST(SavedTrainPage, NamesAreWrittenAsNumericReferences)
{
	EXPECT_EQ(train_record(saved_form_path("fr_train_names", ".complete.htm")),
		  "Train: T\n"
		  "Enter: 06:05, &#338;illy-sur-Mer\n"
		  "\t06:30, 06:32, Saint-&#201;tienne &amp; Ch&#226;teau\n"
		  "\t07:01, 07:03, L&#8217;Ha&#255;-les-Roses &#8364;\n"
		  "\t07:40, -, Gro&#7838;e &#8594; Stra&#223;e &#128646;\n"
		  ".\n\n");
}

TEST(SavedBoard, EveryFormListsTheTrainsOfTheBoardAsSent)
{
	const saved_page pages[] = {
		{"Amont", examples + "/boardscrape/boards/Amont.htm"},
		{"Bourg", examples + "/boardscrape/boards/Bourg.htm"},
		{"fr_board_names", sent_page_path("fr_board_names.htm")},
	};
	for (const saved_page &page : pages) {
		std::vector<std::string> sent = board_trains(page.sent);
		ASSERT_GE(sent.size(), 3u) << page.name;
		EXPECT_EQ(sent[0], "success") << page.name;
		for (const char *ending : saved_form_endings)
			EXPECT_EQ(board_trains(saved_form_path(page.name, ending)), sent) << page.name << ending;
	}
}

// The address of a link is the one the browser would follow: "&amp;" in a
// saved attribute is the "&" that the server sent.
TEST(SavedBoard, NamesAndAddressesAreTheServersSpelling)
{
	EXPECT_EQ(board_trains(saved_form_path("fr_board_names", ".mhtml")),
		  (std::vector<std::string>{
			  "success",
			  "EC&#8364;12 http://horaires.example/fr/train/EC12",
			  "IC5 http://horaires.example/fr/train/IC%205",
			  "L&#233;man9 http://horaires.example/fr/train/LEM9?lang=fr&date=12.03.2024",
		  }));
}
