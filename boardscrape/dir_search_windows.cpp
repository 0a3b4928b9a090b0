// Directory search with FindFirstFileA/FindNextFileA. The directory is
// listed whole and every name is matched with our own wildcard matcher, so
// that only "*" and "?" are wildcards and short 8.3 names never match in
// place of the real ones. Letters match without regard to case, as the
// file system treats them.
#include "boardscrape/dir_search.h"

#include "boardscrape/wildcard.h"
#include "common/memory/alloc.h"
#include "common/text/bounded_copy.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

struct dir_search {
	HANDLE handle;
	WIN32_FIND_DATAA data;
	int data_unread;    // data holds an entry not yet looked at
	char *name_pattern; // the pattern without its directory part
};

size_t directory_part_length(const char *pattern)
{
	size_t length = 0;
	for (size_t i = 0; pattern[i] != '\0'; i++)
		if (pattern[i] == '\\' || pattern[i] == '/' || pattern[i] == ':')
			length = i + 1;
	return length;
}

namespace {

// 1970-01-01 in FILETIME's 100 ns ticks counted from 1601-01-01.
constexpr unsigned long long filetime_at_1970 = 116444736000000000ULL;

time_t calendar_time(FILETIME written)
{
	ULARGE_INTEGER ticks;
	ticks.LowPart = written.dwLowDateTime;
	ticks.HighPart = written.dwHighDateTime;
	if (ticks.QuadPart < filetime_at_1970)
		return 0;
	return static_cast<time_t>((ticks.QuadPart - filetime_at_1970) / 10000000ULL);
}

void free_search(dir_search *search)
{
	if (search->handle != INVALID_HANDLE_VALUE)
		FindClose(search->handle);
	free(search->name_pattern);
	free(search);
}

} // namespace

dir_search *dir_search_first(const char *pattern, found_file *found)
{
	dir_search *search = static_cast<dir_search *>(alloc_or_exit(sizeof *search));
	size_t directory_length = directory_part_length(pattern);

	// The directory part followed by "*": every entry of that directory.
	char *listing = static_cast<char *>(alloc_or_exit(directory_length + 2));
	memcpy(listing, pattern, directory_length);
	listing[directory_length] = '*';

	search->name_pattern = copy_text_or_exit(pattern + directory_length);
	search->handle = FindFirstFileA(listing, &search->data);
	free(listing);
	search->data_unread = search->handle != INVALID_HANDLE_VALUE;
	if (!search->data_unread || !dir_search_next(search, found)) {
		free_search(search);
		return nullptr;
	}
	return search;
}

bool dir_search_next(dir_search *search, found_file *found)
{
	for (;;) {
		if (!search->data_unread && !FindNextFileA(search->handle, &search->data))
			return false;
		search->data_unread = 0;

		const WIN32_FIND_DATAA &data = search->data;
		if (!fits_in(found_name_size, data.cFileName))
			continue;
		if (!wildcard_match(search->name_pattern, data.cFileName, letter_case::ignore_ascii))
			continue;
		*found = found_file{};
		copy_bounded(found->name, sizeof found->name, data.cFileName);
		found->is_directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
		found->size = data.nFileSizeLow;
		found->modified = calendar_time(data.ftLastWriteTime);
		return true;
	}
}

void dir_search_close(dir_search *search)
{
	free_search(search);
}
