// Downloading the page of every train on the train list and printing its
// train record.
#pragma once
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_list.h"

// Sorts `list`, then downloads each train's page into NAME.tr,
// pauses, and prints the train's record from that file, loaded into
// `page`.
void retrieve_trains(page_buffer *page, train_list *list);
