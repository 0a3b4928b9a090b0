// The saved forms of tests/data/saved/forms (made once by
// tests/data/saved/make-fixtures with headless Chromium): NAME and one of
// these endings.
#pragma once
#include <string>

constexpr const char *saved_form_endings[] = {".dom.htm", ".complete.htm", ".mhtml"};

inline std::string saved_form_path(const std::string &name, const char *ending)
{
	return std::string(TEST_DATA_DIR) + "/saved/forms/" + name + ending;
}

inline std::string sent_page_path(const std::string &name)
{
	return std::string(TEST_DATA_DIR) + "/saved/sent/" + name;
}
