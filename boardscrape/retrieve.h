// Downloading the page of every train on the train list and printing its
// train record.
#pragma once
#include "boardscrape/pages/train_list.h"

// Sorts `list`, then downloads each train's page into NAME.tr,
// pauses, and prints the train's record from that file.
void retrieve_trains(train_list *list);
