// load_page and parse_board_page on any bytes as a saved station board.
// Every listed train must have a name without blanks and fit the row's
// buffers. Each input has a list and a page of its own.
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/train_list.h"
#include "fuzz_support.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	silence_stdout();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	file_handle file = input_file(data, size);
	train_list trains;
	page_buffer loaded_page;
	parse_board_page(&loaded_page, &trains, file.get());
	for (const train_entry *entry = trains.front; entry != nullptr; entry = entry->next) {
		FUZZ_CHECK(strchr(entry->name, ' ') == nullptr);
		FUZZ_CHECK(strlen(entry->name) < 512);
		FUZZ_CHECK(strlen(entry->address) < 512);
		FUZZ_CHECK(find_name(&trains.names, entry->name) == entry);
	}
	return 0;
}
