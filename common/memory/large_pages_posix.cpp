#include "common/memory/large_pages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void prefer_large_pages(void *block, size_t size)
{
#ifdef MADV_HUGEPAGE
	// The advice applies to whole pages: from the first page boundary in
	// the block to the last one.
	long page = sysconf(_SC_PAGESIZE);
	if (page <= 0)
		return;
	uintptr_t unit = static_cast<uintptr_t>(page);
	uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + unit - 1) / unit * unit;
	uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) / unit * unit;
	if (end > begin)
		madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
	(void)block;
	(void)size;
#endif
}
