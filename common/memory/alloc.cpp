#include "common/memory/alloc.h"

#include "common/memory/large_pages.h"
#include "common/reports/report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void out_of_memory()
{
	report_line("Out of memory!");
	exit(1);
}

} // namespace

void *alloc_or_exit(size_t size)
{
	void *block = calloc(1, size ? size : 1);
	if (block == nullptr)
		out_of_memory();
	return block;
}

void *alloc_large_or_exit(size_t size)
{
	// calloc leaves memory fresh from the system untouched, as it is
	// zero already, so the advice still comes before the first touch.
	void *block = alloc_or_exit(size);
	prefer_large_pages(block, size);
	return block;
}

char *copy_text_or_exit(const char *text)
{
	size_t length = strlen(text);
	char *copy = static_cast<char *>(alloc_or_exit(length + 1));
	memcpy(copy, text, length);
	return copy;
}
