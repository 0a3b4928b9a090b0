// An index of names beside a list whose entries are found by name, so that
// each look-up costs the same however long the list has grown.
#pragma once
#include <cstddef>
#include <string_view>

// One taken slot: the entry's name (bytes that the entry owns) and the
// entry itself.
struct name_slot {
	const char *name;
	size_t length;
	void *entry;
};

// Open addressing with linear probing; the number of slots is a power of
// two and at most half of them are taken. Zero-filled means empty.
struct name_index {
	name_slot *slots;
	size_t slot_count;
	size_t taken_count;
};

// The entry indexed under exactly `name` (byte for byte), or null.
void *find_name(const name_index *index, std::string_view name);

// Indexes `entry` under `name`, which the index does not yet hold. The
// bytes of `name` must stay in place while the index is used. Ends the
// program when memory runs out.
void add_name(name_index *index, std::string_view name, void *entry);

// Frees the slots and leaves the index empty. The programs never call
// this (their lists live for the whole run); tests do, to start afresh.
void clear_name_index(name_index *index);
