#include "common/name_index.h"

#include "common/alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t first_slot_count = 64;

// FNV-1a over the bytes of the name.
size_t name_hash(std::string_view name)
{
	uint64_t hash = 14695981039346656037ULL;
	for (char byte : name) {
		hash ^= static_cast<unsigned char>(byte);
		hash *= 1099511628211ULL;
	}
	return static_cast<size_t>(hash);
}

bool slot_holds(const name_slot &slot, std::string_view name)
{
	return slot.length == name.size() && memcmp(slot.name, name.data(), name.size()) == 0;
}

// The slot that holds `name`, or the empty slot where it would go.
name_slot *slot_of(const name_index *index, std::string_view name)
{
	size_t mask = index->slot_count - 1;
	for (size_t at = name_hash(name) & mask;; at = (at + 1) & mask) {
		name_slot *slot = &index->slots[at];
		if (slot->entry == nullptr || slot_holds(*slot, name))
			return slot;
	}
}

void grow(name_index *index)
{
	name_slot *old_slots = index->slots;
	size_t old_count = index->slot_count;
	index->slot_count = old_count == 0 ? first_slot_count : old_count * 2;
	index->slots = static_cast<name_slot *>(alloc_or_exit(index->slot_count * sizeof *index->slots));
	for (size_t at = 0; at < old_count; at++) {
		const name_slot &old = old_slots[at];
		if (old.entry != nullptr)
			*slot_of(index, std::string_view(old.name, old.length)) = old;
	}
	free(old_slots);
}

} // namespace

void *find_name(const name_index *index, std::string_view name)
{
	if (index->slot_count == 0)
		return nullptr;
	return slot_of(index, name)->entry;
}

void add_name(name_index *index, std::string_view name, void *entry)
{
	if ((index->taken_count + 1) * 2 > index->slot_count)
		grow(index);
	*slot_of(index, name) = name_slot{name.data(), name.size(), entry};
	index->taken_count++;
}

void clear_name_index(name_index *index)
{
	free(index->slots);
	*index = name_index{};
}
