/*
 * Commits two pages together, then takes all access from the second one.
 */
#include "guard_page.h"

#include <windows.h>

char *bytes_before_guard_page(size_t size)
{
	SYSTEM_INFO system;
	GetSystemInfo(&system);
	size_t page = system.dwPageSize;
	if (size > page)
		return nullptr;
	void *block = VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
	if (block == nullptr)
		return nullptr;
	char *guard = static_cast<char *>(block) + page;
	// VirtualProtect fails without a place for the old protection, so it is passed though unused.
	DWORD previous;
	if (!VirtualProtect(guard, page, PAGE_NOACCESS, &previous))
		return nullptr;
	return guard - size;
}
