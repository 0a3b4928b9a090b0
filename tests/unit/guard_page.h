// Memory whose end is followed by a page that cannot be read, so that a
// scan which reads one byte past the end of what it was given faults at
// once instead of reading what happens to lie there.
#pragma once
#include <cstddef>

// `size` writable bytes (at most one page) that end where an unreadable
// page begins; null when the system gave none. Freed when the program
// ends.
char *bytes_before_guard_page(size_t size);
