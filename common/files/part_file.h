// The directory entries of a file written in full before it takes its
// name (a download in progress, a feed): its temporary file, made only
// where nothing of its name stands, and the move of that file over the
// name it is for. One source file per platform.
#pragma once
#include <cstdio>

// Removes the entry `name` if it is a file or a link (a link itself,
// never what it points to; never a folder). Failures are not reported:
// whatever still stands there makes create_new_text_file fail.
void remove_file_entry(const char *name);

// A new, empty file `name`, open for writing and reading in text mode.
// Null, with errno set, when anything already stands at that name (a
// file, a folder, a link even to nothing) or the file cannot be made: no
// existing entry is ever opened or followed.
FILE *create_new_text_file(const char *name);

// The same, open for writing and reading bytes unchanged.
FILE *create_new_binary_file(const char *name);

// Gives the file `from` the name `to`, in place of whatever file or link
// stands there (a link is replaced, never followed). true when done; false with
// errno set.
bool move_over(const char *from, const char *to);
