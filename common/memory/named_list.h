// A named list: entries found by name, newest first, with the index of
// their names and the blocks that the entries and names are carved from.
// The train list, the link list and the train page list are each one.
// The one a program fills lives as long as its run; a test makes its own
// and lets it go when the test ends.
#pragma once
#include "common/memory/block_store.h"
#include "common/memory/name_index.h"

#include <string_view>

// `Entry` is a plain struct with an `Entry *next` member; entries come
// zero-filled, so every other member starts empty.
template <typename Entry>
struct named_list {
	Entry *front = nullptr; // the entry made last
	name_index names{};
	block_store memory{};

	named_list() = default;
	named_list(const named_list &) = delete;
	named_list &operator=(const named_list &) = delete;
	~named_list()
	{
		clear_name_index(&names);
		release_store(&memory);
	}
};

// What entry_named gives: the entry, and, when it was made just now, the
// list's own NUL-ended copy of the name (null when the entry was there).
template <typename Entry>
struct named_entry {
	Entry *entry;
	char *made_name;
};

// The entry named by `key`; when the list holds none, a new zero-filled
// one is put in front, indexed under a copy of the name that the list
// keeps. One probe of the index serves both the look-up and the addition.
// Ends the program when memory runs out. The second form works the key
// out from the name.
template <typename Entry>
named_entry<Entry> entry_named(named_list<Entry> *list, name_key key)
{
	std::string_view name = key.name;
	name_place place = place_of_name(&list->names, key);
	if (entry_at(place) != nullptr)
		return {static_cast<Entry *>(entry_at(place)), nullptr};
	Entry *entry = static_cast<Entry *>(store_bytes(&list->memory, sizeof *entry));
	char *copy = store_text(&list->memory, name);
	entry->next = list->front;
	list->front = entry;
	index_name(&list->names, place, std::string_view(copy, name.size()), entry);
	return {entry, copy};
}

template <typename Entry>
named_entry<Entry> entry_named(named_list<Entry> *list, std::string_view name)
{
	return entry_named(list, key_of(name));
}

// The number of entries of `list`.
template <typename Entry>
int count_entries(const named_list<Entry> *list)
{
	int count = 0;
	for (const Entry *entry = list->front; entry != nullptr; entry = entry->next)
		count++;
	return count;
}
