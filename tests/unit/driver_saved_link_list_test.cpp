// Link lists that a browser saved, in each of its forms, give the script
// of the text file itself; their text is cut into lines as a file is.
#include "boardscrape/download_script.h"
#include "boardscrape/link_list.h"
#include "boardscrape/saved_link_list.h"
#include "captured_output.h"
#include "saved_forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string script_of(const std::string &path)
{
	FILE *file = fopen(path.c_str(), "r");
	if (file == nullptr) {
		ADD_FAILURE() << "cannot open " << path;
		return "";
	}
	link_list list;
	std::string script = stdout_of([&] { read_download_script(&list, file); });
	fclose(file);
	return script;
}

} // namespace

TEST(SavedLinkList, EveryFormGivesTheScriptOfTheTextFile)
{
	std::string sent = script_of(std::string(EXAMPLES_DIR) + "/boardscrape/links.txt");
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
		char line[6];
		const char *at = c.text.data();
		while (next_text_line(&at, c.text.data() + c.text.size(), line, sizeof line))
			lines.push_back(line);
		EXPECT_EQ(lines, c.lines) << c.text;
	}
}
