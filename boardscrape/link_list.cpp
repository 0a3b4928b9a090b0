#include "boardscrape/link_list.h"

#include "common/block_store.h"
#include "common/name_index.h"

#include <cstdlib>
#include <string_view>

link_entry *link_list;

namespace {

name_index link_names;
block_store link_memory;

} // namespace

link_entry *add_link(const char *name)
{
	std::string_view sought(name);
	name_place place = place_of_name(&link_names, sought);
	if (entry_at(place) != nullptr)
		return static_cast<link_entry *>(entry_at(place));
	link_entry *entry = static_cast<link_entry *>(store_bytes(&link_memory, sizeof *entry));
	entry->name = store_text(&link_memory, sought);
	entry->next = link_list;
	link_list = entry;
	put_name(&link_names, place, std::string_view(entry->name, sought.size()), entry);
	return entry;
}

void reset_link_list()
{
	for (link_entry *entry = link_list; entry != nullptr; entry = entry->next)
		free(entry->address);
	link_list = nullptr;
	release_store(&link_memory);
	clear_name_index(&link_names);
}
