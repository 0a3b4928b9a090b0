// load_page and parse_train_page on any bytes as a saved train page. The
// first byte, when the input has more than one, picks after how many
// growths of the page buffer its memory runs out (0: never), so that the
// "Not enough memory" road is taken too.
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "boardscrape/pages/train_page.h"
#include "fuzz_support.h"

namespace {

int growths_left = -1;

void *resize_until_exhausted(void *block, size_t size)
{
	if (growths_left == 0)
		return nullptr;
	if (growths_left > 0)
		growths_left--;
	return realloc(block, size);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	silence_stdout();
	page_memory_resize = resize_until_exhausted;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	growths_left = -1;
	if (size > 1 && data[0] < 8) {
		growths_left = data[0];
		data++;
		size--;
	}
	file_handle file = input_file(data, size);
	page_buffer loaded_page;
	parse_train_page(&loaded_page, file.get(), "IC123");

	// The page stays loaded: search it the way the parsers do, to the end.
	growths_left = -1;
	const char *start = loaded_page.start;
	if (start != nullptr) {
		const char *at = start;
		while ((at = find_line_start(loaded_page, at, "<td class")) != nullptr)
			extract_time(loaded_page, at);
		FUZZ_CHECK(find_text(loaded_page, loaded_page.end, "x") == nullptr);
	}
	return 0;
}
