// Train pages and station boards saved by a browser, in each of its
// forms, give what the page as the server sent it gives.
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/train_list.h"
#include "boardscrape/pages/train_page.h"
#include "pages_support.h"
#include "saved_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

std::string file_bytes(const std::string &path)
{
	file_handle file = open_file(path);
	std::string bytes;
	for (int c; file != nullptr && (c = fgetc(file.get())) != EOF;)
		bytes += static_cast<char>(c);
	return bytes;
}

// The page with the line end after its "<html ...>" tag dropped when
// `joined`, as many servers send it, and some of its references written
// as raw bytes.
std::string joined_with_raw_bytes(std::string page, bool joined)
{
	const std::pair<std::string, std::string> raw[] = {{"&#233;", "\xE9"}, {"&#201;", "\xC9"}, {"&#226;", "\xE2"}};
	for (const auto &[reference, byte] : raw) {
		for (size_t at = page.find(reference); at != std::string::npos; at = page.find(reference, at))
			page.replace(at, reference.size(), byte);
	}
	size_t head = page.find(">\n<head>");
	if (joined && head != std::string::npos)
		page.erase(head + 1, 1);
	return page;
}

// The trains of a board, newest first, as "name address", and the result.
std::vector<std::string> board_trains(file_handle file)
{
	std::vector<std::string> trains;
	if (file == nullptr)
		return trains;
	train_list list;
	trains.push_back(parse_board_page(&test_page, &list, file.get()) ? "success" : "failure");
	for (const train_entry *entry = list.front; entry != nullptr; entry = entry->next)
		trains.push_back(std::string(entry->name) + " " + entry->address);
	return trains;
}

std::vector<std::string> board_trains(const std::string &path)
{
	return board_trains(open_file(path));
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
		// Links right after "</td>", outside any cell, which a browser
		// moves before the table.
		{"Amont_after_cell", sent_page_path("Amont_after_cell.htm")},
		{"Bourg_after_cell", sent_page_path("Bourg_after_cell.htm")},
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

// A page as sent is read as sent whatever its first bytes: one that runs
// "<html ...><head>" together gives what it gives with a line end there,
// raw bytes and all.
TEST(PageAsSent, GivesTheSameWhereItsHtmlAndHeadTagsMeet)
{
	const std::string trains[] = {examples + "/boardscrape/trains/IC4711.htm", sent_page_path("fr_train_names.htm")};
	for (const std::string &path : trains) {
		std::string page = file_bytes(path);
		std::string record = stdout_of([&] { parse_train_page(&test_page, file_holding(joined_with_raw_bytes(page, false)).get(), "T"); });
		EXPECT_EQ(stdout_of([&] { parse_train_page(&test_page, file_holding(joined_with_raw_bytes(page, true)).get(), "T"); }), record)
			<< path;
		EXPECT_GT(record.size(), 20u) << path;
	}
	EXPECT_NE(stdout_of([&] {
			  parse_train_page(&test_page, file_holding(joined_with_raw_bytes(file_bytes(trains[1]), true)).get(), "T");
		  }).find("\xC9tienne"),
		  std::string::npos);
	const std::string boards[] = {examples + "/boardscrape/boards/Amont.htm", sent_page_path("fr_board_names.htm"),
				      sent_page_path("Amont_after_cell.htm")};
	for (const std::string &path : boards) {
		std::string page = file_bytes(path);
		std::vector<std::string> sent = board_trains(file_holding(joined_with_raw_bytes(page, false)));
		EXPECT_EQ(board_trains(file_holding(joined_with_raw_bytes(page, true))), sent) << path;
		EXPECT_GE(sent.size(), 3u) << path;
	}
}

// Firefox's "Text Files" keeps no markup: a train page saved so gives no
// stop, a board no train.
TEST(SavedTextForm, GivesNoRecordAndNoTrain)
{
	for (const char *name : {"IC4711", "fr_train_names"}) {
		std::string record = train_record(saved_form_path(name, text_form_ending));
		EXPECT_EQ(record.find("Enter:"), std::string::npos) << name << ": " << record;
	}
	for (const char *name : {"Amont", "Amont_after_cell"})
		EXPECT_EQ(board_trains(saved_form_path(name, text_form_ending)), std::vector<std::string>{"failure"}) << name;
}
