#include "common/memory/name_index.h"

#include "common/memory/alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t first_slot_count = 64;
// Slots of this many bytes or more are asked for on large memory pages:
// a look-up goes to any of them.
constexpr size_t large_slots = 2 * 1024 * 1024;
// The cache line, on whose boundary the slots start.
constexpr size_t line_size = 64;
static_assert(line_size % sizeof(name_slot) == 0, "a slot lies within one cache line");

// The name's bytes taken eight at a time, each word mixed in with a
// multiplication, then the whole mixed once more so that every bit of it
// reaches the low bits that pick the slot. Only this process reads the
// hashes, so the byte order of the words does not matter.
uint64_t name_hash(std::string_view name)
{
	constexpr uint64_t mixer = 0xff51afd7ed558ccdULL;
	uint64_t hash = 0x9e3779b97f4a7c15ULL ^ name.size();
	const char *at = name.data();
	size_t left = name.size();
	for (; left >= 8; at += 8, left -= 8) {
		uint64_t word;
		memcpy(&word, at, sizeof word);
		hash = (hash ^ word) * mixer;
		hash ^= hash >> 32;
	}
	if (left > 0) {
		uint64_t word = 0;
		for (size_t i = 0; i < left; i++)
			word |= static_cast<uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
		hash = (hash ^ word) * mixer;
		hash ^= hash >> 32;
	}
	hash ^= hash >> 29;
	hash *= 0xbf58476d1ce4e5b9ULL;
	return hash ^ (hash >> 32);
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
	void *old_memory = index->slot_memory;
	name_slot *old_slots = index->slots;
	size_t old_count = index->slot_count;
	index->slot_count = old_count == 0 ? first_slot_count : old_count * 2;
	size_t bytes = index->slot_count * sizeof *index->slots + line_size;
	index->slot_memory = bytes >= large_slots ? alloc_large_or_exit(bytes) : alloc_or_exit(bytes);
	uintptr_t start = reinterpret_cast<uintptr_t>(index->slot_memory);
	index->slots = reinterpret_cast<name_slot *>((start + line_size - 1) / line_size * line_size);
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
	free(old_memory);
}

} // namespace

name_key key_of(std::string_view name)
{
	return name_key{name, name_hash(name)};
}

name_place place_of_name(name_index *index, name_key key)
{
	if ((index->taken_count + 1) * 2 > index->slot_count)
		grow(index);
	return name_place{probe(index, key.hash, key.name), key.hash};
}

void index_name(name_index *index, name_place place, std::string_view name, void *entry)
{
	*place.slot = name_slot{name.data(), entry, name.size(), place.hash};
	index->taken_count++;
}

void prefetch_name_slot(const name_index *index, name_key key)
{
	if (index->slot_count == 0)
		return;
	// The slot and the next one, which a look-up of a name not yet
	// indexed most often reaches too.
	size_t at = static_cast<size_t>(key.hash) & (index->slot_count - 1);
	__builtin_prefetch(&index->slots[at]);
	__builtin_prefetch(&index->slots[(at + 1) & (index->slot_count - 1)]);
}

void prefetch_name_bytes(const name_index *index, name_key key)
{
	if (index->slot_count == 0)
		return;
	const name_slot &slot = index->slots[static_cast<size_t>(key.hash) & (index->slot_count - 1)];
	if (slot.entry != nullptr && slot.hash == key.hash)
		__builtin_prefetch(slot.name);
}

void *find_name(const name_index *index, std::string_view name)
{
	if (index->slot_count == 0)
		return nullptr;
	return probe(index, name_hash(name), name)->entry;
}

void clear_name_index(name_index *index)
{
	free(index->slot_memory);
	*index = name_index{};
}
