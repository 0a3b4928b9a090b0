// A whole file as one NUL-ended text.
#pragma once
#include <cstdio>

// The content of the open `file` followed by a NUL byte, in a block of
// the file's size plus 4 bytes that the caller owns and may free. Text
// mode: the text may be shorter than the file. Null, after
// "FILE_NAME: DESCRIPTION" on standard error, when the file cannot be
// read or measured (a directory, a pipe).
char *read_whole_file(FILE *file, const char *file_name);
