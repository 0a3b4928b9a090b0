// Memory for both programs: every allocation is zero-filled, and running
// out of memory ends the program with a message.
#pragma once
#include <cstddef>

// Returns `size` zero bytes; prints "Out of memory!" and exits with
// status 1 when the memory cannot be had. Never returns null.
void *alloc_or_exit(size_t size);

// alloc_or_exit for a block of some megabytes that is filled soon after:
// it is asked to be backed by large memory pages (large_pages.h) before
// its bytes are first touched, which spares a page fault and a TLB entry
// for every 4 KiB of it. Freed with free.
void *alloc_large_or_exit(size_t size);

// A NUL-ended copy of `text` taken with alloc_or_exit.
char *copy_text_or_exit(const char *text);
