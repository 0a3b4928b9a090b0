/*
 * Checks the text helpers of route_page.h and the train record that parse_route_page prints. The
 * helper tests run tables of inputs, mostly on a writable copy because the text is changed in
 * place. The page tests build small pages from table_start, row and cell, and most save one under
 * its cache name in the test's folder, so that it is found there and no download starts. They then
 * compare standard output, and mostly standard error too, with the exact text.
 */
#include "trainscrape/route_page.h"
#include "refusals.h"
#include "trainscrape_support.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// One input of a helper and the exact text it must leave.
struct text_case {
	const char *text;
	const char *expected;
};

// A capital is lowered when it is the second character or follows a capital of the original text.
// In "McDONALD" the D follows a small c and stays, while ONALD is lowered; in "aBC" the B falls as
// second character and the C after it. The byte \xC9 does not count as a capital, so the T after
// it in "S\xC9TE" stays.
constexpr text_case station_cases[] = {
	{"ABC DEF", "Abc Def"},
	{"X.YZ", "X.Yz"},
	{"AB-CD", "Ab-Cd"},
	{"McDONALD", "McDonald"},
	{"(AB)", "(ab)"},
	{"ROMA TERMINI", "Roma Termini"},
	{"PIANA D'ORO", "Piana D'Oro"},
	{"aBC", "abc"},
	{"Porto Alto", "Porto Alto"},
	{"\xC9TOILE", "\xC9toile"},
	{"S\xC9TE", "S\xC9Te"},
	{"A", "A"},
	{"", ""},
};

// Only a dot at index 2 or 5 becomes a colon. "9.30" has its dot at index 1 and " 14.05" at index
// 3, so both stay; "12345." has one at index 5 and changes. "1." is too short to have an index 2.
constexpr text_case time_cases[] = {
	{"14.05", "14:05"},
	{"14:05", "14:05"},
	{"9.30", "9.30"},
	{"14.05.30", "14:05:30"},
	{"14:05.30", "14:05:30"},
	{"12345.", "12345:"},
	{" 14.05", " 14.05"},
	{"ab.", "ab:"},
	{"----", "----"},
	{"1.", "1."},
	{"", ""},
};

constexpr text_case label_cases[] = {
	{"12345.html", "12345"},
	{"a.b.html", "a.b"},
	{"12345", "12345"},
	{".html", ""},
	{"12345.", "12345"},
	{"", ""},
};

TEST(FoldStationName, LowersWordsWrittenInCapitals)
{
	for (const text_case &c : station_cases) {
		char text[64];
		// Each case, with its NUL, must fit in these 64 bytes.
		strcpy(text, c.text);
		fold_station_name(text);
		EXPECT_STREQ(text, c.expected) << "from '" << c.text << "'";
	}
}

TEST(NormaliseTime, ChangesOnlyTheThirdAndSixthCharacters)
{
	for (const text_case &c : time_cases) {
		char text[64];
		strcpy(text, c.text);
		normalise_time(text);
		EXPECT_STREQ(text, c.expected) << "from '" << c.text << "'";
	}
}

TEST(TrainLabel, IsThePageNameUpToItsLastDot)
{
	char label[256];
	for (const text_case &c : label_cases) {
		make_train_label(label, sizeof label, c.text);
		EXPECT_STREQ(label, c.expected) << "from '" << c.text << "'";
	}
	// The name is cut to 255 characters before the dot is sought, so ".html" is already gone and
	// nothing more is removed.
	std::string long_name(300, 'x');
	make_train_label(label, sizeof label, (long_name + ".html").c_str());
	EXPECT_EQ(std::string(label), std::string(255, 'x'));
	// These 256 characters lose their last one, which leaves ".a.ht" at the end; the last dot then
	// takes away ".ht" and ".a" remains.
	make_train_label(label, sizeof label, (std::string(250, 'x') + ".a.htm").c_str());
	EXPECT_EQ(std::string(label), std::string(250, 'x') + ".a");
}

TEST(TrainLabel, StaysInsideASmallBuffer)
{
	// The dot is sought in what fits: "ab.cdef" of "ab.cdefgh.html".
	char buffer[8 + 4];
	// The four bytes past the stated size of 8 are guards: a write beyond the limit would change a
	// '#'.
	memset(buffer, '#', sizeof buffer);
	make_train_label(buffer, 8, "ab.cdefgh.html");
	EXPECT_STREQ(buffer, "ab");
	EXPECT_EQ(std::string(buffer + 8, 4), "####");

	// Seven characters and the NUL fill the size of 8, and with no dot among them all seven stay.
	make_train_label(buffer, 8, "IC123456789");
	EXPECT_STREQ(buffer, "IC12345");
	EXPECT_EQ(std::string(buffer + 8, 4), "####");

	// The calls above wrote into the first eight bytes, so the buffer is filled again. With size 0
	// not even a NUL may be written, and all twelve bytes must remain.
	memset(buffer, '#', sizeof buffer);
	make_train_label(buffer, 0, "IC1.html");
	EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '#'));
}

// One table cell as the site writes it.
std::string cell(const std::string &text)
{
	// The end of the style value, "E6;'>", is the marker that the scan looks for, so its single
	// quote matters.
	return "<td style='background-color:#E6E6E6;'>" + text + "</td>";
}

std::string row(const std::string &station, const std::string &arrival, const std::string &departure)
{
	return "<tr>" + cell(station) + cell(arrival) + cell(departure) + "</tr>\n";
}

// The scan begins at "Annuncio sonoro". This string must stay defined above page_cases, which is
// built from it at start-up in order of definition.
const std::string table_start = "<a href='/a/1.wav'>Annuncio sonoro</a>\n<table>\n";

struct page_case {
	const char *what;
	// A std::string rather than a C string, so that a page can hold a NUL byte.
	std::string page;
	// Only the lines between the train line and the closing "."; the test adds those two.
	std::string stop_lines;
};

// Arrival is tested for four leading dashes before departure, so a stop with both dashed gives an
// entry line and the scan goes on. Only a dashed departure after a real arrival ends it.
const page_case page_cases[] = {
	{"regular train",
	 table_start + row("AMONTE", "----", "07.05") + row("BORGO", "07.30", "07.32") +
		 row("CLUSE", "08.10", "----") + "</table>",
	 "Enter: 07:05, Amonte\n\t07:30, 07:32, Borgo\n\t08:10, -, Cluse\n"},
	{"first stop with an arrival time: no entry line",
	 table_start + row("BORGO", "07.30", "07.32") + row("CLUSE", "08.10", "----"),
	 "\t07:30, 07:32, Borgo\n\t08:10, -, Cluse\n"},
	{"both times dashes: an entry line, and the scan goes on",
	 table_start + row("A", "----", "----") + row("B", "----", "09.00") + row("C", "09.10", "----"),
	 "Enter: ----, A\nEnter: 09:00, B\n\t09:10, -, C\n"},
	{"three dashes are a time, five count as none",
	 table_start + row("A", "---", "07.05") + row("B", "-----", "08.00") + row("C", "08.10", "-----"),
	 "\t---, 07:05, A\nEnter: 08:00, B\n\t08:10, -, C\n"},
	{"positions counted from the first character of the cell",
	 table_start + row("A", " 14.05", "14.05 ") + row("B", "14.05.", "----"),
	 "\t 14.05, 14:05 , A\n\t14:05:, -, B\n"},
	{"cell texts taken unchanged",
	 table_start + row(" SAN  PAOLO\n", "", "&#160;") + row("CITT&#192;", "10.00", "----"),
	 "\t, &#160;,  san  Paolo\n\n\t10:00, -, Citt&#192;\n"},
	{"no last stop: every cell marker to the end of the page counts",
	 table_start + row("A", "----", "07.05") + "</table><p>" + row("AVVISI", "nessuno", "oggi"),
	 "Enter: 07:05, A\n\tnessuno, oggi, Avvisi\n"},
	{"cells before the stop table marker do not count",
	 row("X", "----", "01.00") + table_start + row("A", "----", "07.05") + row("B", "07.30", "----"),
	 "Enter: 07:05, A\n\t07:30, -, B\n"},
	{"no stop table marker", row("A", "----", "07.05"), ""},
	{"no cell marker after the stop table marker", table_start + "</table>", ""},
	{"empty page", "", ""},
	{"page cut before the arrival cell",
	 table_start + row("A", "----", "07.05") + "<tr>" + cell("B"),
	 "Enter: 07:05, A\n"},
	{"page cut before the departure cell",
	 table_start + row("A", "----", "07.05") + "<tr>" + cell("B") + cell("07.30"),
	 "Enter: 07:05, A\n"},
	{"station cell with no '<' after it",
	 table_start + row("A", "----", "07.05") + "<tr><td x='E6;'>B E6;'>07.30 E6;'>07.31",
	 "Enter: 07:05, A\n"},
	{"departure cell with no '<' after it ends the scan after its line",
	 table_start + row("A", "----", "07.05") + cell("B") + cell("07.30") + "E6;'>07.31\nE6;'>C",
	 "Enter: 07:05, A\n\t07:30, 07:31\nE6;'>C, B\n"},
	{"a NUL byte ends the page",
	 table_start + row("A", "----", "07.05") + row("B", "07.30", "07.31") + std::string(1, '\0') +
		 row("C", "08.00", "----"),
	 "Enter: 07:05, A\n\t07:30, 07:31, B\n"},
};

class RoutePage : public in_temp_directory {
};

TEST_F(RoutePage, PrintsOneRecordPerPage)
{
	for (const page_case &c : page_cases) {
		// Each case overwrites the same cache file, so every read finds a file.
		write_file("T1.html", c.page);
		captured_output output = output_of([] { parse_route_page("T1.html", "/orario/treno/T1.html"); });
		EXPECT_EQ(output.out, "Train: T1\n" + c.stop_lines + ".\n\n") << c.what;
		EXPECT_EQ(output.err, "") << c.what;
	}
}

TEST_F(RoutePage, CutsLongCellsTo255Characters)
{
	std::string long_station(300, 'B');
	std::string long_time = "07.30" + std::string(300, ' ');
	write_file("T2", table_start + row("A", "----", "07.05") + row(long_station, long_time, "----"));
	captured_output output = output_of([] { parse_route_page("T2", "/orario/treno/T2"); });
	// The station keeps its first B and 254 lowered ones; the time keeps its 5 characters and 250
	// of the 300 blanks. The scan resumes at the cell's "<", not at the cut, so the cells after it
	// are still found.
	EXPECT_EQ(output.out, "Train: T2\nEnter: 07:05, A\n\t07:30" + std::string(250, ' ') + ", -, B" +
				      std::string(254, 'b') + "\n.\n\n");
}

TEST_F(RoutePage, ReadsASavedSitePage)
{
	write_file("4711.html", read_file(trainscrape_data("route_full.html")));
	captured_output output = output_of([] { parse_route_page("4711.html", "/orario/treno/4711.html"); });
	EXPECT_EQ(output.out,
		  "Train: 4711\n"
		  "Enter: 06:40, Porto Alto\n"
		  "\t06:58, 07:00, S. Giorgio In Colle\n"
		  "\t07:12, 07:13, Piana D'Oro\n"
		  "\t07:30, 07:31, McCarthy-Ville (Nord)\n"
		  "\t07:45, -, Rocca\n"
		  ".\n\n");
	EXPECT_EQ(output.err, "");
}

// A refused name is not opened, even where a file of that name exists.
TEST_F(RoutePage, RefusesUnsafePageNames)
{
	write_file("a\\b", table_start + row("A", "----", "07.05"));
	captured_output output = output_of([] {
		parse_route_page("..", "/orario/treno/..");
		parse_route_page(".", "/orario/treno/.");
		parse_route_page("a\\b", "/orario/treno/a\\b");
	});
	// The label is made even from a refused name: ".." loses its last dot and leaves ".", "."
	// leaves nothing, and "a\\b" has no dot to cut at.
	EXPECT_EQ(output.out, "Train: .\n.\n\nTrain: \n.\n\nTrain: a\\b\n.\n\n");
	EXPECT_EQ(output.err,
		  refusing_file_name("..", "it names a directory") + refusing_file_name(".", "it names a directory") +
			  refusing_file_name("a\\b", "it holds a backslash"));
}

// No file can have the empty name, so none is downloaded for it.
TEST_F(RoutePage, EmptyPageNameIsReportedWithTheDescriptionAlone)
{
	captured_output output = output_of([] { parse_route_page("", "/orario/treno/"); });
	EXPECT_EQ(output.out, "Train: \n.\n\n");
	EXPECT_EQ(output.err, std::string(strerror(ENOENT)) + "\n");
}

TEST_F(RoutePage, ExistingEmptyCacheFileIsReadAndNotDownloaded)
{
	// Having no content is not the same as missing: the file opens, holds no stop table marker,
	// and gives a record without stops.
	write_file("T3.html", "");
	captured_output output = output_of([] { parse_route_page("T3.html", "/orario/treno/T3.html"); });
	EXPECT_EQ(output.out, "Train: T3\n.\n\n");
	EXPECT_EQ(output.err, "");
}

// A directory of the page's name is a cache file that cannot be read: it
// is reported, not downloaded over nor taken for a page.
TEST_F(RoutePage, DirectoryInPlaceOfTheCacheFileIsReported)
{
	std::filesystem::create_directory("T4.html");
	captured_output output = output_of([] { parse_route_page("T4.html", "/orario/treno/T4.html"); });
	EXPECT_EQ(output.out, "Train: T4\n.\n\n");
	// The report must begin with the name; the system's description after it is left open.
	EXPECT_EQ(output.err.rfind("T4.html: ", 0), 0u) << output.err;
	// The first line end is also the last character, so exactly one line was written.
	EXPECT_EQ(output.err.find('\n'), output.err.size() - 1) << output.err;
	EXPECT_TRUE(std::filesystem::is_directory("T4.html"));
}

} // namespace
