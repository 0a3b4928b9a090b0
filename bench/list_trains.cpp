// Prints the train list that station boards give, for the differential
// runs of bench/differential: standard-input mode reads a board and
// prints nothing, and board mode would go on to download every train.
//
//   list_trains BOARD...   each board read as a file, "-" for standard input
//
// One line per train, newest first as the list holds them: the name, a
// tab, the address. Then "parsed N" for each board's result.
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/train_list.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
	train_list trains;
	page_buffer page;
	for (int i = 1; i < argc; i++) {
		FILE *file = strcmp(argv[i], "-") == 0 ? stdin : fopen(argv[i], "r");
		if (file == nullptr) {
			perror(argv[i]);
			return 2;
		}
		printf("parsed %d\n", parse_board_page(&page, &trains, file));
		if (file != stdin)
			fclose(file);
	}
	for (const train_entry *entry = trains.front; entry != nullptr; entry = entry->next)
		printf("%s\t%s\n", entry->name, entry->address);
	return 0;
}
