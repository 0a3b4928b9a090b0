// The train list, and the index of its names that keeps look-ups quick.
// Entries and their texts are carved from the list's own blocks.
#include "boardscrape/pages/train_list.h"

#include "common/block_store.h"
#include "common/name_index.h"

#include <cstring>
#include <string_view>

train_entry *train_list = nullptr;

namespace {

name_index train_names;
block_store train_memory;

} // namespace

train_entry *find_train(const char *name)
{
	return static_cast<train_entry *>(find_name(&train_names, name));
}

train_entry *add_train(const char *name, const char *address)
{
	std::string_view sought(name);
	name_place place = place_of_name(&train_names, sought);
	if (entry_at(place) != nullptr)
		return static_cast<train_entry *>(entry_at(place));
	train_entry *entry = static_cast<train_entry *>(store_bytes(&train_memory, sizeof *entry));
	entry->name = store_text(&train_memory, sought);
	entry->address = store_text(&train_memory, address);
	entry->next = train_list;
	train_list = entry;
	put_name(&train_names, place, std::string_view(entry->name, sought.size()), entry);
	return entry;
}

void expect_train(const char *name)
{
	prefetch_name_slot(&train_names, name);
}

void expect_train_again(const char *name)
{
	prefetch_name_bytes(&train_names, name);
}

void reset_train_list()
{
	train_list = nullptr;
	release_store(&train_memory);
	clear_name_index(&train_names);
}
