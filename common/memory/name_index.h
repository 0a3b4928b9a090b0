// An index of names beside a list whose entries are found by name, so that
// each look-up costs the same however long the list has grown.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// One taken slot: the entry's name (bytes that the entry owns), the
// name's hash and length, and the entry itself. The hash is compared
// before the name is read, and growth places a slot by it alone.
struct name_slot {
	const char *name;
	void *entry;
	size_t length;
	uint64_t hash;
};

// Open addressing with linear probing; the number of slots is a power of
// two and at most half of them are taken. Zero-filled means empty. The
// slots start on a 64-byte boundary, so that none straddles two cache
// lines and two neighbours share one.
struct name_index {
	void *slot_memory; // the block the slots lie in, which is freed
	name_slot *slots;
	size_t slot_count;
	size_t taken_count;
};

// A name with its hash, worked out once for every step of its look-up.
struct name_key {
	std::string_view name;
	uint64_t hash;
};

name_key key_of(std::string_view name);

// Where a name is indexed, or the empty slot where it would go, as one
// probe of the index finds it.
struct name_place {
	name_slot *slot;
	uint64_t hash;
};

// The place of `name`, with room made first for one more name, so that
// the name can be put at the place when it is not indexed yet. Ends the
// program when memory runs out.
name_place place_of_name(name_index *index, name_key key);

// The entry indexed at `place`, or null when the name is not indexed.
inline void *entry_at(name_place place)
{
	return place.slot->entry;
}

// Indexes `entry` under `name` at the empty `place` that place_of_name
// gave for it, with no change to the index in between. The bytes of
// `name` must stay in place while the index is used.
void index_name(name_index *index, name_place place, std::string_view name, void *entry);

// Starts fetching into the cache the slot where a look-up of `name` will
// begin, so that work done before that look-up hides the wait for the
// memory. Changes nothing.
void prefetch_name_slot(const name_index *index, name_key key);

// The step after prefetch_name_slot, once that slot has come in: starts
// fetching the stored name that the slot holds when its hash is that of
// `name`, which the look-up will compare. Changes nothing.
void prefetch_name_bytes(const name_index *index, name_key key);

// The entry indexed under exactly `name` (byte for byte), or null.
void *find_name(const name_index *index, std::string_view name);

// Frees the slots and leaves the index empty; the owner of the index
// (common/memory/named_list.h) calls it when the index goes away.
void clear_name_index(name_index *index);
