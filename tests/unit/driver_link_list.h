// Empties the process-wide link list between tests (the programs never
// free it).
#pragma once
#include "boardscrape/download_script.h"

#include <cstdlib>

inline void free_link_list()
{
	while (link_list != nullptr) {
		link_entry *next = link_list->next;
		free(link_list->name);
		free(link_list->address);
		free(link_list);
		link_list = next;
	}
}
