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

// The entry of `list` named exactly `name` (case matters), or null. The
// list's index answers this, so that a board of many thousands of trains
// is still read in time linear in its size.
train_entry *find_train(const train_list *list, const char *name);

// The entry of `list` named `name`; when none is listed, a new one with
// copies of `name` and `address` is put at the head of the list. An
// existing entry keeps its address. Ends the program when memory runs out.
train_entry *add_train(train_list *list, const char *name, const char *address);

// add_train for the name of `key` (key_of in common/name_index.h), whose
// hash is then worked out once for the steps below as well.
train_entry *add_train(train_list *list, name_key key, const char *address);

// Tell that add_train will soon be asked for the name of `key`, so that
// the memory its look-up touches comes into the cache meanwhile:
// expect_train first, expect_train_again some work later (once what the
// first fetched has come in), add_train after some more.
void expect_train(const train_list *list, name_key key);
void expect_train_again(const train_list *list, name_key key);
