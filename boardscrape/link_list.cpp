#include "boardscrape/link_list.h"

#include "common/alloc.h"
#include "common/name_index.h"

#include <cstdlib>

link_entry *link_list;

namespace {

name_index link_names;

} // namespace

link_entry *add_link(const char *name)
{
	link_entry *listed = static_cast<link_entry *>(find_name(&link_names, name));
	if (listed != nullptr)
		return listed;
	link_entry *entry = static_cast<link_entry *>(alloc_or_exit(sizeof *entry));
	entry->name = copy_text_or_exit(name);
	entry->next = link_list;
	link_list = entry;
	add_name(&link_names, entry->name, entry);
	return entry;
}

void reset_link_list()
{
	while (link_list != nullptr) {
		link_entry *next = link_list->next;
		free(link_list->name);
		free(link_list->address);
		free(link_list);
		link_list = next;
	}
	clear_name_index(&link_names);
}
