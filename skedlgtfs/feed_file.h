// The files of a run: standard input read as bytes, and the feed written
// to a new temporary file beside its name and moved over that name only
// when it is whole. One source file per platform.
#pragma once
#include <cstdio>

// Standard input gives its bytes unchanged (Windows would otherwise take
// carriage returns and stop at a Ctrl-Z byte).
void use_binary_standard_input();

// A new, empty file `name`, open for writing bytes. Null, with errno set,
// when anything already stands at that name or the file cannot be made.
FILE *create_new_binary_file(const char *name);

// Gives the file `from` the name `to`, in place of the file or link that
// stands there (a link is replaced, never followed). 1 when done; 0 with
// errno set.
int replace_file(const char *from, const char *to);

// Removes the file `name`; failures are not reported.
void remove_file(const char *name);
