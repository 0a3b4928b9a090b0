// Directory search with opendir/readdir, our own wildcard matcher, and
// stat (lstat for a link that leads nowhere) for each matching entry.
#include "boardscrape/dir_search.h"

#include "boardscrape/wildcard.h"
#include "common/memory/alloc.h"
#include "common/text/bounded_copy.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

struct dir_search {
	DIR *dir;
	char *name_pattern;      // the pattern without its directory part
	char *path;              // directory part, then room for one name
	size_t directory_length;
};

size_t directory_part_length(const char *pattern)
{
	const char *slash = strrchr(pattern, '/');
	return slash != nullptr ? static_cast<size_t>(slash - pattern) + 1 : 0;
}

namespace {

// Takes the directory attribute, size and time of the entry at `path`. A
// link that leads nowhere is described by the link itself; an entry that is
// gone by now stays a plain file, so that opening it reports why.
void describe_entry(const char *path, found_file *found)
{
	struct stat info;
	if (stat(path, &info) != 0 && lstat(path, &info) != 0)
		return;
	found->is_directory = S_ISDIR(info.st_mode) ? 1 : 0;
	found->size = static_cast<uint32_t>(static_cast<uint64_t>(info.st_size));
	found->modified = info.st_mtime;
}

void free_search(dir_search *search)
{
	if (search->dir != nullptr)
		closedir(search->dir);
	free(search->name_pattern);
	free(search->path);
	free(search);
}

} // namespace

dir_search *dir_search_first(const char *pattern, found_file *found)
{
	dir_search *search = static_cast<dir_search *>(alloc_or_exit(sizeof *search));
	size_t directory_length = directory_part_length(pattern);

	search->directory_length = directory_length;
	search->name_pattern = copy_text_or_exit(pattern + directory_length);
	search->path = static_cast<char *>(alloc_or_exit(directory_length + found_name_size));
	memcpy(search->path, pattern, directory_length);
	search->dir = opendir(directory_length > 0 ? search->path : ".");
	if (search->dir == nullptr || !dir_search_next(search, found)) {
		free_search(search);
		return nullptr;
	}
	return search;
}

bool dir_search_next(dir_search *search, found_file *found)
{
	// A read error ends the search like its end.
	while (const dirent *entry = readdir(search->dir)) {
		// A name that did not fit would be cut into another name: leave it out.
		if (!fits_in(found_name_size, entry->d_name))
			continue;
		if (!wildcard_match(search->name_pattern, entry->d_name, letter_case::exact))
			continue;
		*found = found_file{};
		copy_bounded(found->name, sizeof found->name, entry->d_name);
		copy_bounded(search->path + search->directory_length, found_name_size, entry->d_name);
		describe_entry(search->path, found);
		return true;
	}
	return false;
}

void dir_search_close(dir_search *search)
{
	free_search(search);
}
