// Helpers shared by the tests of the page buffer and the page parsers.
#pragma once
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_list.h"
#include "captured_output.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct file_closer {
	void operator()(FILE *file) const { fclose(file); }
};
using file_handle = std::unique_ptr<FILE, file_closer>;

// A temporary file that holds `bytes`, read from its start.
inline file_handle file_holding(std::string_view bytes)
{
	file_handle file(open_temp_file());
	if (file == nullptr) {
		ADD_FAILURE() << "no temporary file";
		return file;
	}
	fwrite(bytes.data(), 1, bytes.size(), file.get());
	rewind(file.get());
	return file;
}

inline file_handle open_file(const std::string &path)
{
	file_handle file(fopen(path.c_str(), "r"));
	if (file == nullptr)
		ADD_FAILURE() << "cannot open " << path;
	return file;
}

// The train of `list` named exactly `name` (case matters), or null, from
// the list's index.
inline train_entry *find_train(const train_list *list, const char *name)
{
	return static_cast<train_entry *>(find_name(&list->names, name));
}

// The page that the tests load and search.
inline page_buffer test_page;

// Loads `bytes` as the page; its first byte, or null.
inline const char *load_text(std::string_view bytes)
{
	file_handle file = file_holding(bytes);
	if (file == nullptr || !load_page(&test_page, file.get()))
		return nullptr;
	return test_page.start;
}

// The page as stored, end mark included.
inline std::string page_bytes()
{
	return std::string(test_page.start, test_page.end + 1);
}

// The offset of `position` in the page, or -1 for none.
inline long offset_of(const char *position)
{
	return position == nullptr ? -1 : position - test_page.start;
}
