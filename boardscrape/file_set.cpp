/*
 * Turns one file name pattern into a global list of plain files in name order, and builds the path
 * that opens each of them. An expansion frees the previous list, keeps the directory part once for
 * all entries, appends each match that is not a directory, and sorts at the end. Entries and paths
 * from an earlier expansion must therefore not be used after the next one.
 */
#include "boardscrape/file_set.h"

#include "common/memory/alloc.h"
#include "common/memory/list_sort.h"
#include "common/text/bounded_copy.h"

#include <cstdlib>
#include <cstring>

file_set_list file_set;

void free_file_set()
{
	file_set_entry *entry = file_set.first;
	while (entry != nullptr) {
		file_set_entry *next = entry->next;
		free(entry);
		entry = next;
	}
	free(file_set.directory);
	free(file_set.path);
	file_set = file_set_list{};
}

namespace {

void keep_directory_part(const char *pattern)
{
	size_t length = directory_part_length(pattern);
	file_set.directory = static_cast<char *>(alloc_or_exit(length + 1));
	memcpy(file_set.directory, pattern, length);
	file_set.path = static_cast<char *>(alloc_or_exit(length + found_name_size));
	memcpy(file_set.path, pattern, length);
}

void append_entry(file_set_entry *entry)
{
	entry->next = nullptr;
	if (file_set.first == nullptr)
		file_set.first = entry;
	else
		file_set.last->next = entry;
	file_set.last = entry;
}

void add_found_file(const found_file &found)
{
	file_set_entry *entry = static_cast<file_set_entry *>(alloc_or_exit(sizeof *entry));
	copy_bounded(entry->name, sizeof entry->name, found.name);
	entry->is_directory = found.is_directory;
	entry->size = found.size;
	entry->modified = found.modified;
	append_entry(entry);
	file_set.count++;
}

} // namespace

void expand_pattern(const char *pattern)
{
	free_file_set();
	keep_directory_part(pattern);

	found_file found;
	dir_search *search = dir_search_first(pattern, &found);
	if (search == nullptr)
		return;
	do {
		if (!found.is_directory)
			add_found_file(found);
	} while (dir_search_next(search, &found));
	dir_search_close(search);

	// The search gives no set order. Sorting relinks the entries, so the tail pointer is passed
	// along to be kept in step.
	file_set.first = sort_list_by_name(file_set.first, &file_set.last);
}

namespace {

// `name` without the separators that end it ("boards/" names the folder
// "boards"); a name that is only a separator, or a drive such as "C:",
// stays as it is.
void drop_trailing_separators(char *name)
{
	size_t length = strlen(name);
	// "boards//" loses both slashes, as each time the directory part spans the whole name;
	// "boards" then has a directory part of 0, which ends the loop.
	while (length > 1 && directory_part_length(name) == length &&
	       (name[length - 1] == '/' || name[length - 1] == '\\'))
		name[--length] = '\0';
}

} // namespace

bool pattern_names_folder(const char *pattern)
{
	char *name = copy_text_or_exit(pattern);
	drop_trailing_separators(name);
	const char *last_part = name + directory_part_length(name);
	int is_folder = 0;
	// A pattern with a wildcard stands for files; it names no one folder.
	if (last_part[0] != '\0' && strpbrk(last_part, "*?") == nullptr) {
		found_file found;
		dir_search *search = dir_search_first(name, &found);
		if (search != nullptr) {
			is_folder = found.is_directory;
			dir_search_close(search);
		}
	}
	free(name);
	return is_folder;
}

const char *file_set_path(const file_set_entry *entry)
{
	size_t length = strlen(file_set.directory);
	// Overwrites the previous entry's name behind the directory part, so a path lasts for one
	// entry at a time.
	copy_bounded(file_set.path + length, found_name_size, entry->name);
	return file_set.path;
}
