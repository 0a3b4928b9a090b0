// The train list, and the index of its names that keeps look-ups quick.
#include "boardscrape/pages/train_list.h"

#include "common/alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

train_entry *train_list = nullptr;

namespace {

// Open addressing over the entries; the number of slots is a power of
// two and at most half of them are taken.
train_entry **slots = nullptr;
size_t slot_count = 0;
size_t taken_count = 0;

constexpr size_t first_slot_count = 64;

size_t name_hash(const char *name)
{
	uint64_t hash = 14695981039346656037ULL;
	for (const unsigned char *at = reinterpret_cast<const unsigned char *>(name); *at != '\0'; at++) {
		hash ^= *at;
		hash *= 1099511628211ULL;
	}
	return static_cast<size_t>(hash);
}

// The slot that holds `name`, or the empty slot where it would go.
train_entry **slot_of(const char *name)
{
	size_t mask = slot_count - 1;
	for (size_t at = name_hash(name) & mask;; at = (at + 1) & mask) {
		if (slots[at] == nullptr || strcmp(slots[at]->name, name) == 0)
			return &slots[at];
	}
}

void grow_index()
{
	train_entry **old_slots = slots;
	size_t old_count = slot_count;
	slot_count = old_count == 0 ? first_slot_count : old_count * 2;
	slots = static_cast<train_entry **>(alloc_or_exit(slot_count * sizeof *slots));
	for (size_t at = 0; at < old_count; at++) {
		if (old_slots[at] != nullptr)
			*slot_of(old_slots[at]->name) = old_slots[at];
	}
	free(old_slots);
}

} // namespace

train_entry *find_train(const char *name)
{
	if (slot_count == 0)
		return nullptr;
	return *slot_of(name);
}

train_entry *add_train(const char *name, const char *address)
{
	train_entry *listed = find_train(name);
	if (listed != nullptr)
		return listed;
	if ((taken_count + 1) * 2 > slot_count)
		grow_index();
	train_entry *entry = static_cast<train_entry *>(alloc_or_exit(sizeof *entry));
	entry->name = copy_text_or_exit(name);
	entry->address = copy_text_or_exit(address);
	entry->next = train_list;
	train_list = entry;
	*slot_of(entry->name) = entry;
	taken_count++;
	return entry;
}

void reset_train_list()
{
	while (train_list != nullptr) {
		train_entry *next = train_list->next;
		free(train_list->name);
		free(train_list->address);
		free(train_list);
		train_list = next;
	}
	free(slots);
	slots = nullptr;
	slot_count = taken_count = 0;
}
