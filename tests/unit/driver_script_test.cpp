#include "boardscrape/download_script.h"
#include "boardscrape/link_list.h"

#include "captured_output.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Each test starts a run of its own: an empty link list.
class DownloadScript : public ::testing::Test {
protected:
	void TearDown() override
	{
		reset_link_list();
	}

	// Runs read_download_script over a file holding `content`; returns
	// what it printed on standard output, and keeps standard error.
	std::string script_of(const std::string &content)
	{
		FILE *file = open_temp_file();
		if (file == nullptr) {
			ADD_FAILURE() << "no temporary file";
			return "";
		}
		fwrite(content.data(), 1, content.size(), file);
		rewind(file);
		captured_output printed = output_of([file] { read_download_script(file); });
		fclose(file);
		errors = printed.err;
		return printed.out;
	}

	std::string errors;
};

TEST_F(DownloadScript, NewestNameFirstAndFirstAddressKept)
{
	EXPECT_EQ(script_of("#'IC513 A\n#'EC9 B\n"),
		"wget B > EC9.tr\n"
		"wget A > IC513.tr\n");
	EXPECT_EQ(script_of("#'RE7 X\n#'IC513 Y\n"),
		"wget X > RE7.tr\n"
		"wget B > EC9.tr\n"
		"wget A > IC513.tr\n");
	// A file without link lines repeats what the run gathered.
	EXPECT_EQ(script_of("no links here\n"),
		"wget X > RE7.tr\n"
		"wget B > EC9.tr\n"
		"wget A > IC513.tr\n");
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
		expected = "wget a" + std::to_string(i) + " > N" + std::to_string(i) + ".tr\n" + expected;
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
		"#'RE2\tx y\n"        // the tab belongs to the name
		"#'RE3  a\tb  \r\n"), // the tab belongs to the address
		"wget 'a\tb  ' > RE3.tr\n"
		"wget y > 'RE2\tx.tr'\n"
		"wget low > ic513.tr\n"
		"wget '' > IC513.tr\n"
		"wget A > .tr\n");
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
		"wget C > 'x*.tr'\n"
		"wget B > '$(x).tr'\n"
		"wget A > 'O'\\''Brien.tr'\n"
		"wget http://h.example/a%20b,c+d=e@f_g:80/-x.htm > Q5.tr\n"
		"wget 'it'\\''s' > Q4.tr\n"
		"wget '$HOME`x`' > Q3.tr\n"
		"wget 'a;rm b' > Q2.tr\n"
		"wget 'http://h.example/t?id=1&x=2' > Q1.tr\n");
}

TEST_F(DownloadScript, AddressesThatLookLikeOptionsFollowDoubleDash)
{
	EXPECT_EQ(script_of("#'IC513 -O/x\n#'EC9 -a b\n#'RE7 --\n"),
		"wget -- -- > RE7.tr\n"
		"wget -- '-a b' > EC9.tr\n"
		"wget -- -O/x > IC513.tr\n");
}

TEST_F(DownloadScript, NamesLeadingOutOfTheWorkingDirectoryAreRefused)
{
	EXPECT_EQ(script_of("#'../etc/x A\n#'a\\b B\n#'.. C\n#'. D\n#'ok E\n#'../etc/x F\n"),
		"wget E > ok.tr\n");
	EXPECT_EQ(errors,
		"Refusing file name '../etc/x': it holds a slash\n"
		"Refusing file name 'a\\b': it holds a backslash\n"
		"Refusing file name '..': it names a directory\n"
		"Refusing file name '.': it names a directory\n"
		"Refusing file name '../etc/x': it holds a slash\n");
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
		"wget tail > RE9.tr\n"
		"wget " + b247 + " > IC514.tr\n"
		"wget " + a247 + " > IC513.tr\n");
}

TEST_F(DownloadScript, NulAndControlBytesAreHeldInQuotes)
{
	const char content[] = "#'IC1 a\x7f" "b\n#'IC2 x\0y\n#'IC3 \xe9t\xe9\n";
	EXPECT_EQ(script_of(std::string(content, sizeof content - 1)),
		"wget '\xe9t\xe9' > IC3.tr\n"
		"wget x > IC2.tr\n"
		"wget 'a\x7f" "b' > IC1.tr\n");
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
