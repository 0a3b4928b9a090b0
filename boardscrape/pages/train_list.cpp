// The train list: a named list whose entries also hold an address.
#include "boardscrape/pages/train_list.h"

train_entry *add_train(train_list *list, name_key key, const char *address)
{
	named_entry<train_entry> found = entry_named(list, key);
	if (found.made_name != nullptr) {
		found.entry->name = found.made_name;
		found.entry->address = store_text(&list->memory, address);
	}
	return found.entry;
}

train_entry *add_train(train_list *list, const char *name, const char *address)
{
	return add_train(list, key_of(name), address);
}

void prefetch_train(const train_list *list, name_key key)
{
	prefetch_name_slot(&list->names, key);
}

void prefetch_train_name(const train_list *list, name_key key)
{
	prefetch_name_bytes(&list->names, key);
}
