/*
 * Hands out zero-filled memory and ends the program when none can be had.
 */
#include "common/alloc.h"

#include "common/report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void *alloc_or_exit(size_t size)
{
	void *block = calloc(1, size ? size : 1);
	if (block == nullptr) {
		report_line("Out of memory!");
		exit(1);
	}
	return block;
}

char *copy_text_or_exit(const char *text)
{
	size_t length = strlen(text);
	char *copy = static_cast<char *>(alloc_or_exit(length + 1));
	// The NUL needs no copying, as the block is zero-filled.
	memcpy(copy, text, length);
	return copy;
}
