// The train list: every train named by the station boards of a run.
#pragma once
#include "common/named_list.h"

// One train named by a station board. The list runs newest first; no two
// entries have the same name.
struct train_entry {
	train_entry *next;
	char *name;    // link text with every blank removed
	char *address; // href value of the train's page, blanks as "%20"
};

// The trains gathered in a run, newest first from `front`. The driver's
// list lives for the whole run; entries are added with add_train only.
using train_list = named_list<train_entry>;

// The entry of `list` named `name`; when none is listed, a new one with
// copies of `name` and `address` is put at the head of the list. An
// existing entry keeps its address. Ends the program when memory runs out.
train_entry *add_train(train_list *list, const char *name, const char *address);

// add_train for the name of `key` (key_of in common/name_index.h), whose
// hash is then worked out once for the steps below as well.
train_entry *add_train(train_list *list, name_key key, const char *address);

// Start fetching into the cache the memory that add_train's look-up of
// `key` will touch, so that the reading of the next rows hides the wait:
// prefetch_train the index slot, prefetch_train_name some rows later
// (once that slot has come in) the name the slot holds, add_train after
// some more. A board of many thousands of trains has an index far larger
// than the caches.
// measured: board, +49% (the board row of bench/run, 100 MB, against the
// same rows listed with no fetch ahead)
void prefetch_train(const train_list *list, name_key key);
void prefetch_train_name(const train_list *list, name_key key);
