// Sorting a singly linked list of named entries: the entries are put
// into an array in list order, sorted there with qsort, and linked anew
// in the array's order.
#pragma once
#include "common/memory/alloc.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

// qsort's comparison of two array elements that point to entries: strcmp
// of their names, which compares the bytes as unsigned values and puts a
// name that is the beginning of a longer one first.
template <typename Entry>
int compare_entry_names(const void *a, const void *b)
{
	const Entry *x = *static_cast<Entry *const *>(a);
	const Entry *y = *static_cast<Entry *const *>(b);
	return strcmp(x->name, y->name);
}

// Puts the list that begins at `first` and is linked through `next` into
// ascending byte order of the entries' `name`s, which must be distinct
// (qsort keeps no order among equals). Returns the new first entry and
// sets `*last` to the new last one; both are null for an empty list. The
// array is taken with alloc_or_exit, so a run without memory for it ends.
template <typename Entry>
Entry *sort_list_by_name(Entry *first, Entry **last)
{
	size_t count = 0;
	for (Entry *entry = first; entry != nullptr; entry = entry->next)
		count++;
	*last = nullptr;
	if (count == 0)
		return nullptr;

	Entry **order = static_cast<Entry **>(alloc_or_exit(count * sizeof *order));
	size_t i = 0;
	for (Entry *entry = first; entry != nullptr; entry = entry->next)
		order[i++] = entry;
	qsort(order, count, sizeof *order, compare_entry_names<Entry>);

	for (i = 0; i + 1 < count; i++)
		order[i]->next = order[i + 1];
	order[count - 1]->next = nullptr;
	first = order[0];
	*last = order[count - 1];
	free(order);
	return first;
}
