// The size of an open file, for reading a saved page in one piece.
#pragma once
#include <cstdint>
#include <cstdio>

// The number of bytes of `file` from its current position to its end when
// it is a regular file, else -1 (a pipe, a terminal, a stream without a
// descriptor, or a call that failed). A text-mode read on Windows may give
// fewer bytes than this, never more, unless the file grows meanwhile.
int64_t regular_file_remaining(FILE *file);
