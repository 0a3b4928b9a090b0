// The 24 hourly departure boards and 24 hourly arrival boards of a station.
#pragma once
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/train_list.h"

#include <cstdio>

// Takes the board address from the saved station page in `file` (loaded
// into `page`, which then holds each board in turn),
// downloads every hourly board into Dep00..Dep23 and Arr00..Arr23 and
// adds their trains to `list`. 1 after both passes ran, 0 when
// the page gave no board address.
int download_hourly_boards(page_buffer *page, train_list *list, const char *station_file_name, FILE *file);
