// Directory search by wildcard pattern: the entries of one directory whose
// names match the last part of a pattern such as "boards/*.htm".
//
// One implementation per platform: dir_search_posix.cpp, dir_search_windows.cpp.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>

// Room for any bare file name a platform reports: NAME_MAX (255) on POSIX,
// MAX_PATH (260, NUL included) on Windows.
constexpr size_t found_name_size = 260;

// One entry as the search reports it.
struct found_file {
	char name[found_name_size]; // bare name, without the directory part
	int32_t is_directory;       // 1 for a directory (also "." and ".."), else 0
	uint32_t size;              // low 32 bits of the size in bytes
	time_t modified;            // last-write time
};

struct dir_search;

// Length of the directory part of `pattern`: everything up to and including
// its last directory separator; 0 when the pattern names the working directory.
size_t directory_part_length(const char *pattern);

// Starts a search and fills `found` with the first matching entry. Returns
// null, with nothing reported, when nothing matches or the directory cannot
// be read.
dir_search *dir_search_first(const char *pattern, found_file *found);

// Fills `found` with the next matching entry; false when there is none.
bool dir_search_next(dir_search *search, found_file *found);

// Ends the search and frees it.
void dir_search_close(dir_search *search);
