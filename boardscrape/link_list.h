// The link list of script mode: every train name of a run with the first
// address that a link line gave for it.
#pragma once
#include "common/memory/named_list.h"

// One train name of the run and the first address given for it.
struct link_entry {
	link_entry *next; // the entry added before this one
	char *name;
	char *address;    // null until a link line gives one (set_link_address)
};

// Every name of a run, the one added last at `front`. The driver's list
// lives for the whole run.
using link_list = named_list<link_entry>;

// The entry of `list` named exactly `name`, added at the front when there
// is none. The list's index answers the look-up, so that a run of many
// thousands of names stays linear in their number.
link_entry *add_link(link_list *list, const char *name);

// Gives `entry` of `list` a copy of `address`, kept as long as the list.
void set_link_address(link_list *list, link_entry *entry, const char *address);
