/*
 * Maps two pages, makes the second one inaccessible and returns the address size bytes below it,
 * so that the block ends at the boundary.
 */
#include "guard_page.h"

#include <sys/mman.h>
#include <unistd.h>

char *bytes_before_guard_page(size_t size)
{
	size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
	if (size > page)
		return nullptr;
	void *block = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if (block == MAP_FAILED)
		return nullptr;
	char *guard = static_cast<char *>(block) + page;
	if (mprotect(guard, page, PROT_NONE) != 0)
		return nullptr;
	return guard - size;
}
