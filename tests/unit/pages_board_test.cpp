/*
 * Builds small board pages from text pieces, has parse_board_page read them from a file into a
 * train list, and checks the result, the list and the reported reading. Most pages are a head,
 * some rows and an end, and a case leaves out or changes one piece to show what the parser relies
 * on. The later tests fill the list directly with add_train and look names up with find_train,
 * also after the list has grown large.
 */
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/train_list.h"
#include "pages_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds what must come before the train rows: the "Ce plan montre" line, a line starting with the
// table, and a header row with its end. Cases below drop each of these in turn.
const std::string board_head = "<html>\n<p>Ce plan montre les d&#233;parts de Amont.</p>\n"
			       "<table class=\"board\">\n<tr>\n<th>Heure</th><th>Train</th>\n</tr>\n";
// Its <tr> matters as the row start after the last train: the case that ends without a legend
// expects result 0, though its trains are kept.
const std::string legend = "<table class=\"legend\">\n<tr>\n<td>&#187;</td>\n</tr>\n</table>\n";
const std::string english_end = "</table>\nAll stops shown up to this sign &#187;\n" + legend;
// The marker is indented here and starts its line in the English end, so both positions are
// covered.
const std::string french_end = "</table>\n  Avant le signe &#187; tous les arr&#234;ts.\n" + legend;

// A train row whose link starts its own line.
std::string row(const std::string &label, const std::string &href)
{
	// Label and address go in unescaped, so a case can pass blanks in either.
	return "<tr>\n<td class=\"time\">07:05</td>\n<td class=\"train\">\n<a href=\"" + href + "\">" +
	       label + "</a>\n</td>\n</tr>\n";
}

std::string board(const std::string &rows, const std::string &end = english_end)
{
	return board_head + rows + end + "</html>\n";
}

// The train list, newest first, as "name address".
std::vector<std::string> listed_trains(const train_list &list)
{
	std::vector<std::string> trains;
	for (const train_entry *entry = list.front; entry != nullptr; entry = entry->next)
		trains.push_back(std::string(entry->name) + " " + entry->address);
	return trains;
}

int parse_board(train_list *list, const std::string &page)
{
	// The file lasts for this call only while the list is the caller's, so several pages can feed
	// one list.
	file_handle file = file_holding(page);
	return parse_board_page(&test_page, list, file.get());
}

// The boards are read in order into one list. There is one result for each board, and the trains
// are those listed after the last one, newest first.
struct board_case {
	const char *name;
	std::vector<std::string> boards;
	std::vector<int> results;
	std::vector<std::string> trains;
};

TEST(BoardPage, GathersEveryTrainOnce)
{
	// Result and list are separate outcomes. Without an end marker the result is 1 with no trains;
	// without a <tr> after the last row it is 0 with both trains listed; and "aucun train ne
	// circule" gives 0 and drops even the row before it. In the three boards, P and Q come first,
	// the second board's Q keeps address q1, R goes in front, and the empty board adds nothing but
	// still gives 1.
	const board_case cases[] = {
		{"two trains", {board(row("IC 123", "/t/IC123") + row("RE7", "/t/RE7"))}, {1},
		 {"RE7 /t/RE7", "IC123 /t/IC123"}},
		{"blank in the href", {board(row("IC 1", "/t/IC 1"))}, {1}, {"IC1 /t/IC%201"}},
		{"no train runs", {board(row("IC1", "a") + "<p>aucun train ne circule</p>\n")}, {0}, {}},
		{"duplicate keeps the first address",
		 {board(row("IC123", "first") + row("IC123", "second"))}, {1}, {"IC123 first"}},
		{"blanks removed before comparing, case kept",
		 {board(row("IC 123", "a") + row("IC123", "b") + row("ic123", "c"))}, {1},
		 {"ic123 c", "IC123 a"}},
		{"only rows before the marker",
		 {board(row("A1", "a"), english_end + row("B2", "b") + legend)}, {1}, {"A1 a"}},
		{"French marker",
		 {board(row("A1", "a"), french_end + row("B2", "b") + legend)}, {1}, {"A1 a"}},
		{"English marker first",
		 {board(row("A1", "a") + "Avant le signe \n" + row("B2", "b"), english_end)}, {1},
		 {"B2 b", "A1 a"}},
		{"no marker", {board(row("A1", "a"), "</table>\n" + legend)}, {1}, {}},
		{"<tr class is no row start",
		 {board("<tr class=\"odd\">\n<td>1</td>\n<a href=\"a\">A1</a>\n</tr>\n" + row("B2", "b"))},
		 {1}, {"B2 b"}},
		{"<TR> is a row start",
		 {board("<TR>\n<td>1</td>\n<a href=\"a\">A1</a>\n</TR>\n" + row("B2", "b"))}, {1},
		 {"B2 b", "A1 a"}},
		{"link right after the first </td>",
		 {board("<tr>\n<td>07:05</td><a href=\"x\">X1</a></td>\n</tr>\n")}, {1}, {"X1 x"}},
		{"link later in a line is not found",
		 {board("<tr>\n<td>07:05</td>\n<td><a href=\"y\">Y1</a></td>\n</tr>\n")}, {0}, {}},
		{"three boards",
		 {board(row("P", "p1") + row("Q", "q1")), board(row("Q", "q2") + row("R", "r2")),
		  board("")},
		 {1, 1, 1}, {"R r2", "Q q1", "P p1"}},
		{"no <tr> after the last row",
		 {board(row("A1", "a") + row("B2", "b"), "</table>\nAll stops shown up to this sign\n")},
		 {0}, {"B2 b", "A1 a"}},
		{"row without </td>", {board("<tr>\n<a href=\"a\">A1</a>\n")}, {0}, {}},
		{"no Ce plan montre", {row("A1", "a") + english_end}, {0}, {}},
		{"no <table line",
		 {"<p>Ce plan montre</p>\n<p><table x>\n<tr>\n</tr>\n" + row("A1", "a") +
		  "</table>\nAll stops shown up to this sign\n<tr>\n"}, {0}, {}},
		{"no first row", {board_head + "</table>\n"}, {0}, {}},
		{"empty file", {""}, {0}, {}},
	};
	// A new list for each case, so no train carries over from one to the next.
	for (const board_case &c : cases) {
		train_list trains;
		std::vector<int> results;
		for (const std::string &page : c.boards)
			results.push_back(parse_board(&trains, page));
		EXPECT_EQ(results, c.results) << c.name;
		EXPECT_EQ(listed_trains(trains), c.trains) << c.name;
	}
}

// What each board gave, which its caller's line about a board that gave
// no train rests on: a train read counts also when the list holds it.
TEST(BoardPage, TellsWhatTheBoardGave)
{
	// Some pages fit two readings, and these cases fix which one wins: a missing end marker
	// outranks the good row before it, the "aucun train" line outranks a missing board, and one
	// train read outranks a broken row after it.
	const struct {
		const char *name;
		std::string page;
		board_reading reading;
	} cases[] = {
		{"trains", board(row("IC1", "a") + row("P", "p")), board_reading::trains},
		{"only trains listed before", board(row("P", "other")), board_reading::trains},
		{"trains, then a row without </td>", board(row("A1", "a") + "<tr>\n<a href=\"b\">B2</a>\n"),
		 board_reading::trains},
		{"no train runs", board(row("IC1", "a") + "<p>aucun train ne circule</p>\n"), board_reading::no_train_runs},
		{"no train runs, and no board", "<p>aucun train ne circule</p>\n", board_reading::no_train_runs},
		{"no Ce plan montre", row("A1", "a") + english_end, board_reading::no_board},
		{"no header end", "<p>Ce plan montre</p>\n<table class=\"board\">\n", board_reading::no_board},
		{"empty file", "", board_reading::no_board},
		{"no end marker", board(row("A1", "a"), "</table>\n" + legend), board_reading::no_end_marker},
		{"no row before the marker", board(""), board_reading::no_train_row},
		{"no first row", board_head + "</table>\nAll stops shown up to this sign\n", board_reading::no_train_row},
		{"a row without </td>", board("<tr>\n<a href=\"a\">A1</a>\n"), board_reading::no_train_row},
	};
	for (const auto &c : cases) {
		train_list trains;
		// P is listed beforehand, so the page that names only P adds no entry and must still read
		// as trains.
		add_train(&trains, "P", "p");
		file_handle file = file_holding(c.page);
		// No case expects this value, so a parse that leaves the reading unset fails the check.
		board_reading reading = board_reading::not_loaded;
		parse_board_page(&test_page, &trains, file.get(), &reading);
		EXPECT_EQ(reading, c.reading) << c.name;
	}
}

TEST(BoardPage, FindsTrainsByExactName)
{
	train_list trains;
	add_train(&trains, "IC123", "a");
	train_entry *second = add_train(&trains, "RE7", "b");
	// Adding a held name returns the existing entry and leaves its address at "b".
	EXPECT_EQ(add_train(&trains, "RE7", "c"), second);
	EXPECT_STREQ(second->address, "b");
	EXPECT_EQ(find_train(&trains, "RE7"), second);
	EXPECT_EQ(find_train(&trains, "re7"), nullptr);
	// A mere beginning of a name must not match.
	EXPECT_EQ(find_train(&trains, "RE"), nullptr);
	// Each list holds only its own trains.
	train_list other;
	EXPECT_EQ(find_train(&other, "RE7"), nullptr);
	// The same name in another list needs an entry of its own, and the address "d" must not reach
	// the first list.
	EXPECT_NE(add_train(&other, "RE7", "d"), second);
	EXPECT_STREQ(find_train(&trains, "RE7")->address, "b");
}

// 700 names make the index grow five times. Every name is added again
// while it grows (half as far on) and once more after its last growth,
// as hourly boards name the same trains again and again: each must still
// be found, so the list keeps one entry each with its first address.
TEST(BoardPage, FindsEveryTrainAfterTheIndexHasGrown)
{
	auto name = [](int i) { return "T" + std::to_string(i); };
	train_list trains;
	// Keeping the pointers also checks that entries stay where they are while the index grows.
	std::vector<train_entry *> first;
	for (int i = 0; i < 700; i++) {
		first.push_back(add_train(&trains, name(i).c_str(), "first"));
		// i / 2 is never above i, so that name is already listed: at i = 5 it is T2. A failure
		// stops the test here, before later steps build on a broken list.
		ASSERT_EQ(add_train(&trains, name(i / 2).c_str(), "again"), first[i / 2]) << i;
	}
	for (int i = 699; i >= 0; i--) {
		EXPECT_EQ(find_train(&trains, name(i).c_str()), first[i]) << i;
		EXPECT_EQ(add_train(&trains, name(i).c_str(), "late"), first[i]) << i;
	}
	std::vector<std::string> listed = listed_trains(trains);
	// Exactly 700 entries shows that none of the repeated adds made a second one.
	ASSERT_EQ(listed.size(), 700u);
	EXPECT_EQ(listed.front(), "T699 first");
	EXPECT_EQ(listed.back(), "T0 first");
	// A name never added must still end in null in the grown index.
	EXPECT_EQ(find_train(&trains, "T700"), nullptr);
}

TEST(BoardPage, ListsManyTrains)
{
	train_list trains;
	std::string rows;
	// Each pass writes two rows that come to the same name, such as "T 7" and "T7". The 10000 rows
	// therefore give 5000 trains, each with the first row's address and not "x".
	for (int i = 0; i < 5000; i++)
		rows += row("T " + std::to_string(i), "/t/" + std::to_string(i)) + row("T" + std::to_string(i), "x");
	EXPECT_EQ(parse_board(&trains, board(rows)), 1);
	std::vector<std::string> listed = listed_trains(trains);
	// Has to hold before front and back are used, which are undefined on an empty vector.
	ASSERT_EQ(listed.size(), 5000u);
	EXPECT_EQ(listed.front(), "T4999 /t/4999");
	EXPECT_EQ(listed.back(), "T0 /t/0");
	// The std::string makes this compare the characters, not two pointers.
	EXPECT_EQ(find_train(&trains, "T2500")->address, std::string("/t/2500"));
}

} // namespace
