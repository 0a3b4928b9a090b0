// Placeholder until the retrieval is written.
#include "boardscrape/retrieve.h"
void sort_train_list() {}
void retrieve_trains() {}
