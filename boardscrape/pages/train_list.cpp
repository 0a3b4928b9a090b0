// The train list: a named list whose entries also hold an address, and
// the queue that a board's rows go into it through.
#include "boardscrape/pages/train_list.h"

#include <cassert>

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

namespace {

// How many trains after its own a train's name is hashed and its slot in
// the list's index fetched: by then the stores that wrote the name are
// done, which a read of its bytes at once would wait for.
constexpr unsigned long trains_to_key = 1;
// ... when its name is fetched from that slot.
constexpr unsigned long trains_to_name = 3;
// ... when it is listed.
constexpr unsigned long trains_to_list = 4;
constexpr unsigned long trains_held = sizeof(train_queue::trains) / sizeof(queued_train);
static_assert(trains_held > trains_to_list && (trains_held & (trains_held - 1)) == 0);

queued_train &held_train(train_queue *queue, unsigned long number)
{
	return queue->trains[number & (trains_held - 1)];
}

// Works out the key of the next train not keyed and starts fetching its
// slot of the index.
void key_next_train(train_queue *queue)
{
	queued_train &train = held_train(queue, queue->keyed++);
	train.key = key_of(std::string_view(train.name, train.length));
	prefetch_name_slot(&queue->list->names, train.key);
}

void list_next_train(train_queue *queue)
{
	const queued_train &train = held_train(queue, queue->listed++);
	add_train(queue->list, train.key, train.address);
}

} // namespace

void start_train_queue(train_queue *queue, train_list *list)
{
	queue->list = list;
	queue->read = queue->keyed = queue->listed = 0;
}

queued_train *next_queued_train(train_queue *queue)
{
	assert(queue->read - queue->listed < trains_held);
	return &held_train(queue, queue->read);
}

void queue_train(train_queue *queue, size_t length)
{
	assert(queue->listed <= queue->keyed && queue->keyed <= queue->read);
	held_train(queue, queue->read++).length = length;
	if (queue->read - queue->keyed > trains_to_key)
		key_next_train(queue);
	if (queue->read > trains_to_name && queue->read - trains_to_name - 1 >= queue->listed)
		prefetch_name_bytes(&queue->list->names, held_train(queue, queue->read - trains_to_name - 1).key);
	if (queue->read - queue->listed > trains_to_list)
		list_next_train(queue);
}

void list_queued_trains(train_queue *queue)
{
	while (queue->keyed < queue->read)
		key_next_train(queue);
	while (queue->listed < queue->read)
		list_next_train(queue);
}
