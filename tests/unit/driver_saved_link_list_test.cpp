// Link lists that a browser saved, in each of its forms, give the script
// of the text file itself; their text is cut into lines as a file is.
#include "boardscrape/download_script.h"
#include "boardscrape/link_list.h"
#include "boardscrape/saved_link_list.h"
#include "captured_output.h"
#include "saved_forms.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string script_of(const std::string &path)
{
	FILE *file = fopen(path.c_str(), "r");
	if (file == nullptr) {
		// ASSERT macros return void and cannot be used in a function that returns a string, so the
		// failure is recorded by hand.
		ADD_FAILURE() << "cannot open " << path;
		return "";
	}
	// A fresh list for each call keeps the links of one form out of the next script.
	link_list list;
	std::string script = stdout_of([&] { read_download_script(&list, file); });
	fclose(file);
	return script;
}

// The text that read_saved_link_list gives for a file holding `page`.
std::string saved_text_of(const std::string &page)
{
	FILE *file = temp_file_holding(page);
	if (file == nullptr)
		return "";
	size_t length = 0;
	char *text = read_saved_link_list(file, &length);
	fclose(file);
	if (text == nullptr)
		return "(not saved)";
	std::string got(text, length);
	free(text);
	return got;
}

} // namespace

TEST(SavedLinkList, EveryFormGivesTheScriptOfTheTextFile)
{
	std::string sent = script_of(std::string(EXAMPLES_DIR) + "/boardscrape/links.txt");
	// Without this check, scripts that all came out empty would compare as equal.
	EXPECT_NE(sent.find("IC4711.tr"), std::string::npos);
	for (const char *ending : saved_form_endings)
		EXPECT_EQ(script_of(saved_form_path("links", ending)), sent) << ending;
}

// The list is the user's text, not a page of a site: its characters
// beyond ASCII come out in the list's own UTF-8, not as references.
TEST(SavedLinkList, EveryFormOfAUtf8ListGivesItsUtf8)
{
	std::string sent = script_of(sent_page_path("links_utf8.txt"));
#ifndef _WIN32
	// (A Windows script leaves out the names that its file names cannot hold.)
	EXPECT_NE(sent.find("'http://h.example/t/Z\xC3\xBCrich' > 'Z\xC3\xBCrich-Express.tr'"), std::string::npos)
		<< sent;
#endif
	EXPECT_NE(sent.find("IC4711.tr"), std::string::npos) << sent;
	for (const char *ending : saved_form_endings)
		EXPECT_EQ(script_of(saved_form_path("links_utf8", ending)), sent) << ending;
}

TEST(SavedLinkList, TextIsCutIntoLinesAsReadFileLineCutsAFile)
{
	struct line_case {
		std::string text;
		std::vector<std::string> lines;
	};
	// At most two carriage returns before a newline are dropped, so three leave one. A null byte
	// hides the rest of its line.
	const line_case cases[] = {
		{"a\nb", {"a", "b"}},
		{"a\r\r\n\r\r\r\nb\n", {"a", "\r", "b"}},
		{"", {}},
		{"\n", {""}},
		{std::string(6, 'x') + "\n", {"xxxxx", "x"}},
		{std::string(5, 'x') + "\n", {"xxxxx", ""}},
		{std::string("a\0b\nc", 5), {"a", "c"}},
	};
	for (const line_case &c : cases) {
		std::vector<std::string> lines;
		// Room for five characters and the terminator: six x's split as five and one, and exactly
		// five leave their newline to be read as an empty line.
		char line[6];
		const char *at = c.text.data();
		while (next_text_line(&at, c.text.data() + c.text.size(), line, sizeof line))
			lines.push_back(line);
		EXPECT_EQ(lines, c.lines) << c.text;
	}
}

// The text is what the <pre> holds, whatever its attributes, from its
// first byte to its last, however long the list.
TEST(SavedLinkList, TextIsThatOfThePreWhole)
{
	const std::string dom = "<html><head></head><body>";
	std::string long_list;
	for (int i = 0; long_list.size() < 200 * 1024; i++)
		long_list += "#'http://127.0.0.1/fr/train/T" + std::to_string(i) + " T" + std::to_string(i) + "\n";
	struct saved_case {
		const char *name;
		std::string page;
		std::string text;
	} cases[] = {
		{"a <pre> as Chromium writes it, a link first",
		 dom + "<pre style=\"word-wrap: break-word; white-space: pre-wrap;\">#'http://h/t?a=1&amp;b=2 IC1\n"
		       "#'http://h/t2 IC2\n&lt;&quot;x&quot;&gt;\n</pre></body></html>",
		 "#'http://h/t?a=1&b=2 IC1\n#'http://h/t2 IC2\n<\"x\">\n"},
		{"a list of more than twice the first read", dom + "<pre>" + long_list + "</pre></body></html>", long_list},
	};
	for (const saved_case &c : cases) {
		SCOPED_TRACE(c.name);
		std::string got = saved_text_of(c.page);
		EXPECT_EQ(got.size(), c.text.size());
		EXPECT_TRUE(got == c.text) << got.substr(0, 200);
	}
}

// A saved page beyond the limit is named and gives no links, neither as
// a list nor line by line.
TEST(SavedLinkList, APageLargerThanTheLimitIsReportedAndGivesNothing)
{
	constexpr size_t limit = 64 << 20;
	const std::string head = "<html><head></head><body><pre>#'http://h/t IC1\n";
	const std::string tail = "</pre></body></html>";
	std::string page = head + std::string(limit + 1 - head.size() - tail.size(), 'x') + tail;
	FILE *file = temp_file_holding(page);
	ASSERT_NE(file, nullptr);
	size_t length = 1;
	char *text = nullptr;
	std::string err = stderr_of([&] { text = read_saved_link_list(file, &length, "big.htm"); });
	fclose(file);
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(err, "big.htm: larger than 64 MiB, not read\n");
	EXPECT_EQ(length, 0u);
	EXPECT_EQ(text[0], '\0');
	free(text);
}
