// The train list, and the index of its names that keeps look-ups quick.
#include "boardscrape/pages/train_list.h"

#include "common/alloc.h"
#include "common/name_index.h"

#include <cstdlib>

train_entry *train_list = nullptr;

namespace {

name_index train_names;

} // namespace

train_entry *find_train(const char *name)
{
	return static_cast<train_entry *>(find_name(&train_names, name));
}

train_entry *add_train(const char *name, const char *address)
{
	train_entry *listed = find_train(name);
	if (listed != nullptr)
		return listed;
	train_entry *entry = static_cast<train_entry *>(alloc_or_exit(sizeof *entry));
	entry->name = copy_text_or_exit(name);
	entry->address = copy_text_or_exit(address);
	entry->next = train_list;
	train_list = entry;
	add_name(&train_names, entry->name, entry);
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
	clear_name_index(&train_names);
}
