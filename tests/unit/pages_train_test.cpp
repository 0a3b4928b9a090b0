/*
 * Builds small train pages as text, has parse_train_page read them from a temporary file, and
 * compares what it prints to stdout, or the reading it returns, with what is expected. The row and
 * page builders feed two runners, one that keeps the printed record and one that keeps the
 * reading. Both runners load into the shared test_page, so each run replaces the page of the run
 * before.
 */
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_page.h"
#include "pages_support.h"

#include "scoped_seam.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds borrowed pointers only: the strings behind them must live until row_lines has copied them
// into the page.
struct stop_row {
	const char *stop;
	const char *arrival;   // content line of the arrival cell
	const char *departure; // content line of the departure cell
};

const std::string table_head = "<table class=\"route\">\n<tr>\n<th>Arr&#234;t</th>\n"
			       "<th>Arriv&#233;e</th>\n<th>D&#233;part</th>\n</tr>\n";

// Each time stands on a line of its own below the line that opens its cell, and the hand-written
// rows in the cases keep to that layout. The stop goes in twice, as link address and as link text;
// the record shows the text, as rows with an address like "a" still list Amont.
std::string row_lines(const stop_row &row)
{
	return std::string("<tr>\n<td class=\"stop\"><a href=\"/gare?n=") + row.stop + "\">" + row.stop +
	       "</a></td>\n<td class=\"arr\">\n" + row.arrival + "\n</td>\n<td class=\"dep\">\n" +
	       row.departure + "\n</td>\n</tr>\n";
}

// A caller's `after` takes the place of the table end, so it must bring its own "</table>" unless
// the page is meant to lack one.
std::string train_page(const std::vector<stop_row> &rows, const std::string &after = "</table>\n")
{
	std::string page = "<html><body>\n" + table_head;
	for (const stop_row &row : rows)
		page += row_lines(row);
	return page + after + "</body></html>\n";
}

std::string record_of(const std::string &page, const char *train_name = "IC123")
{
	file_handle file = file_holding(page);
	return stdout_of([&] { parse_train_page(&test_page, file.get(), train_name); });
}

// One row of each kind: no arrival opens the record with the "Train:" and "Enter:" lines, two
// times give a stop line, and no departure prints "-" and ends the rows.
const std::vector<stop_row> regular_rows = {
	{"Amont", "&nbsp;", "07:05"},
	{"Bourg", "07:30", "07:32"},
	{"Cluses", "08:10", "&nbsp;"},
};

const char regular_record[] = "Train: IC123\n"
			      "Enter: 07:05, Amont\n"
			      "\t07:30, 07:32, Bourg\n"
			      "\t08:10, -, Cluses\n"
			      ".\n\n";

// `record` is the whole expected output, closing ".\n\n" included, which is printed even when the
// page gives no row.
struct record_case {
	const char *name;
	std::string page;
	const char *record;
};

TEST(TrainPage, PrintsOneRecordPerPage)
{
	const std::string regular = train_page(regular_rows);
	// The arrival is judged before the departure. A row with neither time prints "Enter: , Amont"
	// and reading goes on to Bourg, while a row with an arrival but no departure is the last one
	// read, so Cluses at 08:10 is left out after it. A page without a table end prints no row at
	// all, even if its rows are complete.
	const record_case cases[] = {
		{"regular", regular, regular_record},
		{"no stops table", "<html><p>Ce plan montre</p></html>\n", ".\n\n"},
		{"empty file", "", ".\n\n"},
		{"header without table end", table_head + row_lines(regular_rows[0]), ".\n\n"},
		{"first row without times",
		 train_page({{"Amont", "&nbsp;", "&nbsp;"}, {"Bourg", "07:30", "&nbsp;"}}),
		 "Train: IC123\nEnter: , Amont\n\t07:30, -, Bourg\n.\n\n"},
		{"first row with an arrival",
		 train_page({{"Amont", "06:58", "07:05"}, {"Bourg", "07:30", "&nbsp;"}}),
		 "\t06:58, 07:05, Amont\n\t07:30, -, Bourg\n.\n\n"},
		{"later row without arrival",
		 train_page({{"Amont", "&nbsp;", "07:05"}, {"Bourg", "&nbsp;", "07:40"},
			     {"Cluses", "08:10", "&nbsp;"}}),
		 "Train: IC123\nEnter: 07:05, Amont\nTrain: IC123\nEnter: 07:40, Bourg\n"
		 "\t08:10, -, Cluses\n.\n\n"},
		{"blanks before nbsp and other case",
		 train_page({{"Amont", "  &nbsp;", "07:05"}, {"Bourg", "07:30", "&NBSP;"}}),
		 "Train: IC123\nEnter: 07:05, Amont\n\t07:30, -, Bourg\n.\n\n"},
		{"a time followed by nbsp is a time",
		 train_page({{"Amont", "&nbsp;", "07:05&nbsp;"}, {"Bourg", "07:30&nbsp;", "07:32&nbsp;"},
			     {"Cluses", "08:10&nbsp;", "&nbsp;"}}),
		 regular_record},
		{"7h05 is read as 7",
		 train_page({{"Amont", "&nbsp;", "7h05"}, {"Bourg", "7h30", "&nbsp;"}}),
		 "Train: IC123\nEnter: 7, Amont\n\t7, -, Bourg\n.\n\n"},
		{"names kept byte for byte",
		 train_page({{"Ch&#226;teau, Haut", "&nbsp;", "07:05"}, {"L\xe9on", "07:30", "&nbsp;"}}),
		 "Train: IC123\nEnter: 07:05, Ch&#226;teau, Haut\n\t07:30, -, L\xe9on\n.\n\n"},
		{"no last stop: ends at the table end",
		 train_page({{"Amont", "&nbsp;", "07:05"}, {"Bourg", "07:30", "07:32"}}),
		 "Train: IC123\nEnter: 07:05, Amont\n\t07:30, 07:32, Bourg\n.\n\n"},
		{"rows after the last stop are not read",
		 train_page({{"Amont", "&nbsp;", "07:05"}, {"Bourg", "07:30", "&nbsp;"},
			     {"Cluses", "08:10", "08:12"}}),
		 "Train: IC123\nEnter: 07:05, Amont\n\t07:30, -, Bourg\n.\n\n"},
		{"a link beyond the table end is still a row",
		 train_page({{"Amont", "&nbsp;", "07:05"}},
			    "</table>\n<p><a href=\"x\">Loin</a></p>\n<td class=\"a\">\n08:00\n"
			    "<td class=\"b\">\n&nbsp;\n"),
		 "Train: IC123\nEnter: 07:05, Amont\n\t08:00, -, Loin\n.\n\n"},
		{"departure cell later on the arrival line",
		 table_head + "<tr>\n<td><a href=\"a\">Amont</a></td>\n<td class=\"arr\">\n"
			      "&nbsp;</td><td class=\"dep\">\n07:05\n</tr>\n</table>\n",
		 "Train: IC123\nEnter: 07:05, Amont\n.\n\n"},
		{"row without arrival cell",
		 table_head + "<tr>\n<a href=\"a\">Amont</a>\n</tr>\n</table>\n", ".\n\n"},
		{"row without departure cell",
		 table_head + row_lines(regular_rows[0]) +
			 "<tr>\n<td><a href=\"b\">Bourg</a></td>\n<td class=\"arr\">\n07:30\n</tr>\n</table>\n",
		 "Train: IC123\nEnter: 07:05, Amont\n.\n\n"},
		{"page cut inside a row (so without table end)",
		 table_head + row_lines(regular_rows[0]) +
			 "<tr>\n<td><a href=\"b\">Bourg</a></td>\n<td class=\"arr\">\n07:30\n<td class=\"dep\">",
		 ".\n\n"},
		{"page cut after a link beyond the table end",
		 train_page({{"Amont", "&nbsp;", "07:05"}}, "</table>\n<a href=\"x\">Loin</a>\n<td class=\"a\">\n08:00\n"),
		 "Train: IC123\nEnter: 07:05, Amont\n.\n\n"},
		{"page cut after a cell line",
		 table_head + "<tr>\n<td><a href=\"b\">Bourg</a></td>\n<td class=\"arr\">", ".\n\n"},
	};
	// The cases run in turn through one page buffer, so the empty file also shows that nothing of
	// the page before it is read again.
	for (const record_case &c : cases)
		EXPECT_EQ(record_of(c.page), c.record) << c.name;
}

train_page_reading reading_of(const std::string &page)
{
	file_handle file = file_holding(page);
	train_page_reading reading = train_page_reading::not_loaded;
	// The output is captured only to keep it out of the test's own; the reading leaves the lambda
	// by reference.
	stdout_of([&] { reading = parse_train_page(&test_page, file.get(), "IC123"); });
	return reading;
}

// What the page gave, which its caller's line about a page that gave no
// line of a record rests on.
TEST(TrainPage, TellsWhatThePageGave)
{
	// The case below adds a table end to this text. Without one the reading would be no_table_end,
	// and the row that breaks off after its arrival cell would not be reached.
	const std::string cell_line_cut = table_head + "<tr>\n<td><a href=\"b\">Bourg</a></td>\n<td class=\"arr\">";
	// One printed row is enough for `record`, even a stop line without an "Enter:" line before it
	// or a row followed by a broken one.
	const struct {
		const char *name;
		std::string page;
		train_page_reading reading;
	} cases[] = {
		{"regular", train_page(regular_rows), train_page_reading::record},
		{"a stop line alone", train_page({{"Amont", "06:58", "&nbsp;"}}), train_page_reading::record},
		{"a row, then one without departure cell",
		 table_head + row_lines(regular_rows[0]) + "<tr>\n<a href=\"b\">Bourg</a>\n</tr>\n</table>\n",
		 train_page_reading::record},
		{"no stops table", "<html><p>Ce plan montre</p></html>\n", train_page_reading::no_stop_table},
		{"empty file", "", train_page_reading::no_stop_table},
		{"header without its row end", "<th>Arr&#234;t</th>\n", train_page_reading::no_stop_table},
		{"header without table end", table_head + row_lines(regular_rows[0]), train_page_reading::no_table_end},
		{"table without rows", train_page({}), train_page_reading::no_stop_row},
		{"row without arrival cell", table_head + "<tr>\n<a href=\"a\">Amont</a>\n</tr>\n</table>\n",
		 train_page_reading::no_stop_row},
		{"page cut after a cell line", cell_line_cut + "\n</table>\n", train_page_reading::no_stop_row},
	};
	for (const auto &c : cases)
		EXPECT_EQ(reading_of(c.page), c.reading) << c.name;
}

TEST(TrainPage, NamesTheTrainAsTheCallerSays)
{
	// The name is printed as given, with its ".tr" ending kept.
	EXPECT_EQ(record_of(train_page(regular_rows), "IC123.tr"),
		  "Train: IC123.tr\nEnter: 07:05, Amont\n\t07:30, 07:32, Bourg\n\t08:10, -, Cluses\n.\n\n");
}

TEST(TrainPage, CutsLongStopNamesAndTimes)
{
	const std::string long_name(400, 'N');
	const std::string long_time(100, '1');
	// Of the 400 letters 255 are kept and of the 100 digits 63; the rest is dropped and the row is
	// still listed as usual.
	std::string record = record_of(train_page({{"Amont", "&nbsp;", "07:05"},
						   {long_name.c_str(), long_time.c_str(), "&nbsp;"}}));
	EXPECT_EQ(record, "Train: IC123\nEnter: 07:05, Amont\n\t" + std::string(63, '1') + ", -, " +
				  std::string(255, 'N') + "\n.\n\n");
}

// Stands in for the page's memory function and refuses every request, whatever the size.
void *no_memory(void *, size_t)
{
	return nullptr;
}

TEST(TrainPage, PrintsNothingButTheMessageWhenThePageDoesNotFit)
{
	// Declared outside the block so that the text outlives the seam and is compared once the seam
	// is gone.
	std::string out;
	{
		scoped_seam<void *(*)(void *, size_t)> refusing(page_memory_resize, no_memory);
		out = record_of(train_page(regular_rows));
		EXPECT_EQ(reading_of(train_page(regular_rows)), train_page_reading::not_loaded);
	}
	// Not even the closing ".\n\n" is printed when loading fails. The 1000 is not the length of
	// this page, which is well under that.
	EXPECT_EQ(out, "Not enough memory for page of 1000 bytes\n");
}

} // namespace
