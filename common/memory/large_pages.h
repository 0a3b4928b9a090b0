// Advice to the system on large blocks of memory: a page buffer, the
// slots of a large name index, the blocks of a large list.
#pragma once
#include <cstddef>

// Asks that the `size` bytes at `block`, about to be filled at once, be
// backed by large memory pages where the system offers them, so that
// filling them costs a few hundred page faults instead of one for every
// 4 KiB. Only advice: nothing is changed when the system has no such
// pages or declines.
// measured: board, +36% to +64%; train, +36% (bench/run's 100 MB pages,
// the page buffer without the advice)
void prefer_large_pages(void *block, size_t size);
