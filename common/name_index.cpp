#include "common/name_index.h"

#include "common/alloc.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t first_slot_count = 64;

// FNV-1a over the bytes of the name.
uint64_t name_hash(std::string_view name)
{
	uint64_t hash = 14695981039346656037ULL;
	for (char byte : name) {
		hash ^= static_cast<unsigned char>(byte);
		hash *= 1099511628211ULL;
	}
	return hash;
}

bool slot_holds(const name_slot &slot, uint64_t hash, std::string_view name)
{
	return slot.hash == hash && slot.length == name.size() &&
	       (name.empty() || memcmp(slot.name, name.data(), name.size()) == 0);
}

// The slot that holds `name`, or the empty slot where it would go.
name_slot *probe(const name_index *index, uint64_t hash, std::string_view name)
{
	size_t mask = index->slot_count - 1;
	for (size_t at = static_cast<size_t>(hash) & mask;; at = (at + 1) & mask) {
		name_slot *slot = &index->slots[at];
		if (slot->entry == nullptr || slot_holds(*slot, hash, name))
			return slot;
	}
}

// Doubles the slots and places every taken one again by its hash; no
// name is read.
void grow(name_index *index)
{
	name_slot *old_slots = index->slots;
	size_t old_count = index->slot_count;
	index->slot_count = old_count == 0 ? first_slot_count : old_count * 2;
	index->slots = static_cast<name_slot *>(alloc_or_exit(index->slot_count * sizeof *index->slots));
	size_t mask = index->slot_count - 1;
	for (size_t from = 0; from < old_count; from++) {
		const name_slot &old = old_slots[from];
		if (old.entry == nullptr)
			continue;
		size_t at = static_cast<size_t>(old.hash) & mask;
		while (index->slots[at].entry != nullptr)
			at = (at + 1) & mask;
		index->slots[at] = old;
	}
	free(old_slots);
}

} // namespace

name_place place_of_name(name_index *index, std::string_view name)
{
	if ((index->taken_count + 1) * 2 > index->slot_count)
		grow(index);
	uint64_t hash = name_hash(name);
	return name_place{probe(index, hash, name), hash};
}

void put_name(name_index *index, name_place place, std::string_view name, void *entry)
{
	*place.slot = name_slot{name.data(), entry, name.size(), place.hash};
	index->taken_count++;
}

void prefetch_name_slot(const name_index *index, std::string_view name)
{
	if (index->slot_count == 0)
		return;
	size_t at = static_cast<size_t>(name_hash(name)) & (index->slot_count - 1);
	__builtin_prefetch(&index->slots[at]);
}

void prefetch_name_bytes(const name_index *index, std::string_view name)
{
	if (index->slot_count == 0)
		return;
	uint64_t hash = name_hash(name);
	const name_slot &slot = index->slots[static_cast<size_t>(hash) & (index->slot_count - 1)];
	if (slot.entry != nullptr && slot.hash == hash)
		__builtin_prefetch(slot.name);
}

void *find_name(const name_index *index, std::string_view name)
{
	if (index->slot_count == 0)
		return nullptr;
	return probe(index, name_hash(name), name)->entry;
}

void add_name(name_index *index, std::string_view name, void *entry)
{
	put_name(index, place_of_name(index, name), name, entry);
}

void clear_name_index(name_index *index)
{
	free(index->slots);
	*index = name_index{};
}
