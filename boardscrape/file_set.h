// The file set: the plain files that match one file name pattern, in
// ascending byte order of their names.
#pragma once
#include "boardscrape/dir_search.h"

#include <cstdint>
#include <ctime>

struct file_set_entry {
	file_set_entry *next;
	// The bare name as the directory search reports it. 260 bytes
	// (found_name_size) hold the longest name of either platform: MAX_PATH
	// with its NUL on Windows, NAME_MAX (255) and its NUL on POSIX.
	char name[found_name_size];
	int32_t is_directory;       // always 0: directories are skipped
	uint32_t size;              // low 32 bits of the size in bytes
	time_t modified;            // last-write time
};

struct file_set_list {
	file_set_entry *first;
	file_set_entry *last;
	int count;
	char *directory; // the pattern's directory part, kept once for all entries
	char *path;      // directory part and one entry's name, for opening it
};

// The files of the pattern expanded last.
extern file_set_list file_set;

// Replaces the file set with the plain files that match `pattern`, sorted
// by name. A pattern that matches none leaves it empty, without a message.
void expand_pattern(const char *pattern);

// True when `pattern`, without wildcards, names a folder ("examples",
// "boards/" or "."), whose pages the user meant.
bool pattern_names_folder(const char *pattern);

// Frees every entry; the file set is then empty.
void free_file_set();

// The name by which `entry` is opened: the pattern's directory part
// followed by the entry's name. Valid until the next call.
const char *file_set_path(const file_set_entry *entry);
