#include "boardscrape/download_script.h"
#include "boardscrape/link_list.h"
#include "boardscrape/script_words.h"

#include "captured_output.h"
#include "refusals.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Each test starts a run of its own: an empty link list, which goes
// with the test.
class DownloadScript : public ::testing::Test {
protected:
	// Runs read_download_script over a file holding `content` and keeps
	// what it printed on each stream (`native`, `errors`); returns the
	// script that the link list then gives for `shell`, whose standard
	// error lines go to `shell_errors`.
	std::string script_of(const std::string &content, script_shell shell = script_shell::posix_sh)
	{
		FILE *file = temp_file_holding(content);
		if (file == nullptr)
			return "";
		captured_output read = output_of([this, file] { read_download_script(&links, file); });
		fclose(file);
		errors = read.err;
		native = read.out;
		captured_output printed = output_of([this, shell] { print_download_script(&links, shell, stdout); });
		shell_errors = printed.err;
		return printed.out;
	}

	link_list links;
	std::string native;
	std::string shell_errors;
	std::string errors;
};

TEST_F(DownloadScript, NewestNameFirstAndFirstAddressKept)
{
	EXPECT_EQ(script_of("#'IC513 A\n#'EC9 B\n"),
		"wget -O - B > EC9.tr\n"
		"wget -O - A > IC513.tr\n");
	EXPECT_EQ(script_of("#'RE7 X\n#'IC513 Y\n"),
		"wget -O - X > RE7.tr\n"
		"wget -O - B > EC9.tr\n"
		"wget -O - A > IC513.tr\n");
	// A file without link lines repeats what the run gathered.
	EXPECT_EQ(script_of("no links here\n"),
		"wget -O - X > RE7.tr\n"
		"wget -O - B > EC9.tr\n"
		"wget -O - A > IC513.tr\n");
	EXPECT_EQ(errors, "");
}

// 600 names make the index of the link list grow several times; the
// second round of the same names, in another order and with other
// addresses, adds nothing.
TEST_F(DownloadScript, NamesSeenAgainAfterTheIndexHasGrown)
{
	std::string links;
	std::string expected;
	for (int i = 0; i < 600; i++) {
		links += "#'N" + std::to_string(i) + " a" + std::to_string(i) + "\n";
		expected = "wget -O - a" + std::to_string(i) + " > N" + std::to_string(i) + ".tr\n" + expected;
	}
	for (int i = 599; i >= 0; i--)
		links += "#'N" + std::to_string(i) + " other\n";
	EXPECT_EQ(script_of(links), expected);
	EXPECT_EQ(script_of("#'N300 later\n"), expected);
	EXPECT_EQ(errors, "");
}

TEST_F(DownloadScript, FirstFileWithoutLinkLinesPrintsNothing)
{
	EXPECT_EQ(script_of(""), "");
	EXPECT_EQ(script_of("#'IC513\n# 'IC513 A\n'#IC513 A\n#\n\n"), "");
}

TEST_F(DownloadScript, LinkLineEdgeCases)
{
	EXPECT_EQ(script_of(
		"#' A\n"              // empty name
		"#'IC513   \n"        // empty address: still the first one
		"#'IC513 late\n"
		"#'ic513 low\n"       // names compare with case
		"#'RE1\tfar\n"        // no space: passed over
		"#'RE2\tx y\n"        // the tab belongs to the name, which it makes unusable
		"#'RE3  a\tb  \r\n"), // the tab belongs to the address
		"wget -O - 'a\tb  ' > RE3.tr\n"
		"wget -O - low > ic513.tr\n"
		"wget -O - '' > IC513.tr\n"
		"wget -O - A > .tr\n");
	EXPECT_NE(errors.find(refusing_file_name("RE2?x", "it holds a control character")), std::string::npos)
		<< errors;
}

TEST_F(DownloadScript, WordsThatAShellWouldSplitAreQuoted)
{
	EXPECT_EQ(script_of(
		"#'Q1 http://h.example/t?id=1&x=2\n"
		"#'Q2 a;rm b\n"
		"#'Q3 $HOME`x`\n"
		"#'Q4 it's\n"
		"#'Q5 http://h.example/a%20b,c+d=e@f_g:80/-x.htm\n"
		"#'O'Brien A\n"
		"#'$(x) B\n"
		"#'x* C\n"),
		"wget -O - C > 'x*.tr'\n"
		"wget -O - B > '$(x).tr'\n"
		"wget -O - A > 'O'\\''Brien.tr'\n"
		"wget -O - http://h.example/a%20b,c+d=e@f_g:80/-x.htm > Q5.tr\n"
		"wget -O - 'it'\\''s' > Q4.tr\n"
		"wget -O - '$HOME`x`' > Q3.tr\n"
		"wget -O - 'a;rm b' > Q2.tr\n"
		"wget -O - 'http://h.example/t?id=1&x=2' > Q1.tr\n");
}

TEST_F(DownloadScript, AddressesThatLookLikeOptionsFollowDoubleDash)
{
	EXPECT_EQ(script_of("#'IC513 -O/x\n#'EC9 -a b\n#'RE7 --\n"),
		"wget -O - -- -- > RE7.tr\n"
		"wget -O - -- '-a b' > EC9.tr\n"
		"wget -O - -- -O/x > IC513.tr\n");
}

TEST_F(DownloadScript, NamesLeadingOutOfTheWorkingDirectoryAreRefused)
{
	EXPECT_EQ(script_of("#'../etc/x A\n#'a\\b B\n#'.. C\n#'. D\n#'ok E\n#'../etc/x F\n"),
		"wget -O - E > ok.tr\n");
	EXPECT_EQ(errors,
		refusing_file_name("../etc/x", "it holds a slash") + refusing_file_name("a\\b", "it holds a backslash") +
			refusing_file_name("..", "it names a directory") + refusing_file_name(".", "it names a directory") +
			refusing_file_name("../etc/x", "it holds a slash"));
}

TEST_F(DownloadScript, LongLinesComeInPiecesOf255)
{
	// Each 255-byte piece of a longer line is judged as a line of its own:
	// the first one's address is cut at the piece's end, a later piece that
	// begins with "#'" is a link line, and one that does not is passed over.
	const std::string a247(247, 'a'), b247(247, 'b');
	EXPECT_EQ(script_of(
		"#'IC513 " + a247 + std::string(53, 'a') + "\n"
		"#'IC514 " + b247 + "#'RE9 tail\n"),
		"wget -O - tail > RE9.tr\n"
		"wget -O - " + b247 + " > IC514.tr\n"
		"wget -O - " + a247 + " > IC513.tr\n");
}

TEST_F(DownloadScript, NulAndControlBytesAreHeldInQuotes)
{
	const char content[] = "#'IC1 a\x7f" "b\n#'IC2 x\0y\n#'IC3 \xe9t\xe9\n";
	EXPECT_EQ(script_of(std::string(content, sizeof content - 1)),
		"wget -O - '\xe9t\xe9' > IC3.tr\n"
		"wget -O - x > IC2.tr\n"
		"wget -O - 'a\x7f" "b' > IC1.tr\n");
}

TEST_F(DownloadScript, ScriptModePrintsForThePlatformsInterpreter)
{
	const std::string content = "#'IC1 http://h.example/t?a=1&b=%20\n#'RE2 -x\n#'x\"y A\n";
	const std::string expected = script_of(content, native_script_shell());
	EXPECT_EQ(native, expected);
	EXPECT_EQ(errors, shell_errors);
}

TEST_F(DownloadScript, BatchFileLinesHoldEveryWordInDoubleQuotes)
{
	EXPECT_EQ(script_of(
		"#'Q1 http://h.example/t?id=1&x=2|y>z<w^v(u)t!s\n"
		"#'Q2 http://h.example/%PATH%/a%20b\n"
		"#'Q3 http://h.example/x\\\n"
		"#'Q4 -a b\n"
		"#'Q5   \n"
		"#'a&b%c A\n",
		script_shell::windows_cmd),
		"wget -O - \"A\" > \"a&b%%c.tr\"\n"
		"wget -O - \"\" > \"Q5.tr\"\n"
		"wget -O - -- \"-a b\" > \"Q4.tr\"\n"
		"wget -O - \"http://h.example/x\\\\\" > \"Q3.tr\"\n"
		"wget -O - \"http://h.example/%%PATH%%/a%%20b\" > \"Q2.tr\"\n"
		"wget -O - \"http://h.example/t?id=1&x=2|y>z<w^v(u)t!s\" > \"Q1.tr\"\n");
	EXPECT_EQ(shell_errors, "");
}

TEST_F(DownloadScript, BatchFileRefusesQuotesControlBytesAndBytesAbove127)
{
	const char *above_127 = "it holds a byte above 127, which cmd would change";
	// Each refused entry gives one line on standard error in place of its
	// wget line, every time the list is printed; the entries around it
	// keep theirs. The name is judged before the address. (No Ctrl-Z here:
	// on Windows it would end the text-mode read of the captured stream.)
	// A name with a control byte is refused as a file name when it is
	// read, so it never reaches the script.
	EXPECT_EQ(script_of(
		"#'IC1 http://h.example/a\"b\n"
		"#'IC2 a\tb\n"
		"#'IC3 a\x7f" "b\n"
		"#'IC4 a\x01" "b\n"
		"#'R\"1 A\n"
		"#'R\t2 B\n"
		"#'R\"3 C\"\n"
		"#'G\xe9 D\n"
		"#'IC5 http://h.example/p\xe9\n"
		"#'ok plain\n",
		script_shell::windows_cmd),
		"wget -O - \"plain\" > \"ok.tr\"\n");
	EXPECT_EQ(shell_errors,
		refusing("address", "http://h.example/p\xe9", above_127) + refusing_file_name("G\xe9", above_127) +
			refusing_file_name("R\"3", "it holds a double quote") +
			refusing_file_name("R\"1", "it holds a double quote") +
			refusing("address", "a?b", "it holds a control character") +
			refusing("address", "a?b", "it holds a control character") +
			refusing("address", "a?b", "it holds a control character") +
			refusing("address", "http://h.example/a\"b", "it holds a double quote"));
	// A POSIX shell takes all the others in single quotes.
	const std::string posix = script_of("", script_shell::posix_sh);
	EXPECT_EQ(std::count(posix.begin(), posix.end(), '\n'), 9) << posix;
	EXPECT_EQ(shell_errors, "");
}

TEST(ScriptWord, WhatEachInterpreterRefuses)
{
	struct word_case {
		const char *word;
		const char *cmd_reason;
	};
	constexpr word_case cases[] = {
		{"", nullptr},
		{"a&b|c>d<e^f(g)h!i%j\\ 'k`$", nullptr},
		{"\x80\xff", "it holds a byte above 127, which cmd would change"},
		{"G\xe9.tr", "it holds a byte above 127, which cmd would change"},
		{"a\"b", "it holds a double quote"},
		{"\"", "it holds a double quote"},
		{"\t", "it holds a control character"},
		{"a\rb", "it holds a control character"},
		{"a\nb", "it holds a control character"},
		{"\x01", "it holds a control character"},
		{"\x1a", "it holds a control character"},
		{"\x1f", "it holds a control character"},
		{"\x7f", "it holds a control character"},
	};
	for (const word_case &c : cases) {
		EXPECT_EQ(unscriptable_word_reason(c.word, script_shell::posix_sh), nullptr) << c.word;
		const char *reason = unscriptable_word_reason(c.word, script_shell::windows_cmd);
		EXPECT_STREQ(reason, c.cmd_reason) << c.word;
	}
}

TEST(BatchWord, PercentsAndTrailingBackslashesAreDoubled)
{
	struct word_case {
		const char *word;
		const char *printed;
	};
	constexpr word_case cases[] = {
		{"http://h/x", "\"http://h/x\""},
		{"", "\"\""},
		{"a b&c|d>e<f^g(h)i!j'k", "\"a b&c|d>e<f^g(h)i!j'k\""},
		{"%PATH%", "\"%%PATH%%\""},
		{"a%20b%", "\"a%%20b%%\""},
		{"%%", "\"%%%%\""},
		{"a\\b\\\\c", "\"a\\b\\\\c\""},
		{"x\\", "\"x\\\\\""},
		{"x\\\\\\", "\"x\\\\\\\\\\\\\""},
		{"\\", "\"\\\\\""},
		{"%\\", "\"%%\\\\\""},
	};
	for (const word_case &c : cases) {
		EXPECT_EQ(stdout_of([&] { print_batch_word(c.word, stdout); }), c.printed) << c.word;
	}
}

TEST(ShellWord, SafeWordsStayAsTheyAre)
{
	struct word_case {
		const char *word;
		const char *printed;
	};
	constexpr word_case cases[] = {
		{"AZaz09%+,-./:=@_", "AZaz09%+,-./:=@_"},
		{"", "''"},
		{"'", "''\\'''"},
		{"a b", "'a b'"},
		{"~x", "'~x'"},
		{"a#b", "'a#b'"},
		{"a&b", "'a&b'"},
		{"a;b", "'a;b'"},
		{"a|b", "'a|b'"},
		{"a>b", "'a>b'"},
		{"a$b", "'a$b'"},
		{"a`b", "'a`b'"},
		{"!x", "'!x'"},
		{"a\nb", "'a\nb'"},
	};
	for (const word_case &c : cases) {
		EXPECT_EQ(stdout_of([&] { print_shell_word(c.word, stdout); }), c.printed) << c.word;
	}
}

} // namespace
