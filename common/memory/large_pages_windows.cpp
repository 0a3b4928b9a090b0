#include "common/memory/large_pages.h"

// Large pages on Windows need a privilege that users do not have, and
// must be asked for when the memory is reserved: nothing to advise.
void prefer_large_pages(void *, size_t)
{
}
