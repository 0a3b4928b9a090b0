// The train list and the queue that a board's rows go into it through.
#include "boardscrape/pages/train_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The entries of `list`, newest first, as "name address" lines.
std::string entries_of(const train_list &list)
{
	std::string text;
	for (const train_entry *entry = list.front; entry != nullptr; entry = entry->next)
		text += std::string(entry->name) + " " + entry->address + "\n";
	return text;
}

// Queued trains list exactly as adding each row's train at once does:
// the same entries in the same order, the first address of a repeated
// name kept, names the list held before the board included, for counts
// on both sides of the trains the queue holds back.
TEST(TrainQueue, ListsAsAddingEachRowsTrainDoes)
{
	for (int count : {0, 1, 3, 4, 5, 9, 1000}) {
		std::vector<std::string> names;
		for (int i = 0; i < count; i++)
			names.push_back("T" + std::to_string(i % 3 == 2 ? i / 3 : i)); // every third name again
		train_list added, queued;
		for (train_list *list : {&added, &queued})
			add_train(list, "T1", "before");
		for (int i = 0; i < count; i++)
			add_train(&added, names[i].c_str(), ("a" + std::to_string(i)).c_str());

		train_queue queue;
		start_train_queue(&queue, &queued);
		for (int i = 0; i < count; i++) {
			queued_train *train = next_queued_train(&queue);
			snprintf(train->name, sizeof train->name, "%s", names[i].c_str());
			snprintf(train->address, sizeof train->address, "a%d", i);
			queue_train(&queue, strlen(train->name));
		}
		list_queued_trains(&queue);
		EXPECT_EQ(entries_of(queued), entries_of(added)) << count << " rows";
	}
}

} // namespace
