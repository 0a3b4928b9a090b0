// The link list: a named list whose entries may be given an address.
#include "boardscrape/link_list.h"

link_entry *add_link(link_list *list, const char *name)
{
	named_entry<link_entry> found = entry_named(list, name);
	if (found.made_name != nullptr)
		found.entry->name = found.made_name;
	return found.entry;
}

void set_link_address(link_list *list, link_entry *entry, const char *address)
{
	entry->address = store_text(&list->memory, address);
}
