// Downloading the page of every train on the train list and printing its
// train record.
#pragma once

// Puts the train list into ascending byte order of names.
void sort_train_list();

// Sorts the train list, then downloads each train's page into NAME.tr,
// pauses, and prints the train's record from that file.
void retrieve_trains();
