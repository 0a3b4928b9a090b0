// The saved forms of tests/data/saved/forms (made once by
// tests/data/saved/make-fixtures with headless Chromium and Firefox): NAME
// and one of these endings. Chromium's DOM, complete save and MHTML, then
// Firefox's "Web Page, complete" and "Web Page, HTML only"; Firefox's
// "Text Files" (NAME.firefox.txt) keeps no markup, so no page is read
// from it.
#pragma once
#include <string>

constexpr const char *saved_form_endings[] = {".dom.htm", ".complete.htm", ".mhtml", ".firefox.complete.htm",
					      ".firefox.html"};
constexpr const char text_form_ending[] = ".firefox.txt";

inline std::string saved_form_path(const std::string &name, const char *ending)
{
	return std::string(TEST_DATA_DIR) + "/saved/forms/" + name + ending;
}

inline std::string sent_page_path(const std::string &name)
{
	return std::string(TEST_DATA_DIR) + "/saved/sent/" + name;
}
