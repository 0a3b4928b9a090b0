// The train list: every train named by the station boards of a run.
#pragma once
#include "common/memory/named_list.h"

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

// add_train for the name of `key` (key_of in common/memory/name_index.h), whose
// hash is then worked out once for the steps below as well.
train_entry *add_train(train_list *list, name_key key, const char *address);

// The trains of a board's rows on their way into a train list: each is
// read into the queue's next slot, queued, and listed some rows later,
// so that the look-up of its name in the list, started meanwhile, does
// not wait for memory (a board of many thousands of trains has an index
// far larger than the caches). The list comes out as adding each row's
// train at once would make it, once list_queued_trains is done; nothing
// may read the list before.
// measured: board, +49% (the board row of bench/run, 100 MB, against the
// same rows added one by one)
struct queued_train {
	char name[512];    // the link text; its blanks removed when queued
	char address[512]; // the link address
	size_t length;     // of name
	name_key key;      // of name, once worked out
};

struct train_queue {
	train_list *list;
	queued_train trains[8]; // a ring, a train's slot found with a mask
	unsigned long read;     // trains queued
	unsigned long keyed;    // of those, the ones whose key is worked out
	unsigned long listed;   // of those, the ones listed
};

// An empty queue into `list`.
void start_train_queue(train_queue *queue, train_list *list);

// The slot that the next row's train is read into.
queued_train *next_queued_train(train_queue *queue);

// Queues the train read into the slot that next_queued_train gave, its
// name `length` bytes long.
void queue_train(train_queue *queue, size_t length);

// Lists every train still queued, in the order they were queued.
void list_queued_trains(train_queue *queue);
