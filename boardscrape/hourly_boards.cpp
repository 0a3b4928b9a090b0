// Placeholder until the hourly board download is written.
#include "boardscrape/hourly_boards.h"
int download_hourly_boards(const char *, FILE *) { return 0; }
