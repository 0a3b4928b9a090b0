// The link list of script mode: every train name of the run with the first
// address that a link line gave for it.
#pragma once

// One train name of the run and the first address given for it.
struct link_entry {
	link_entry *next; // the entry added before this one
	char *name;
	char *address;    // null until a link line gives one
};

// Every name of the run, the one added last first.
extern link_entry *link_list;

// The entry named exactly `name`, added at the front when there is none.
// An index kept beside the list answers the look-up, so that a run of
// many thousands of names stays linear in their number.
link_entry *add_link(const char *name);

// Empties the link list and frees its entries. The programs never call
// this (the list lives for the whole run); tests do, to start afresh.
void reset_link_list();
