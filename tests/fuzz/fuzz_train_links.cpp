// add_train_links on any bytes as a saved page of the Italian site. Every
// entry must be a link that the page holds, from "/orario/treno/" up to
// a single quote, with its page name after its last "/", each once.
#include "fuzz_support.h"
#include "trainscrape/train_links.h"

#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	std::string text(reinterpret_cast<const char *>(data), size);
	std::string_view page(text.c_str());
	train_pages list;
	add_train_links(&list, text.c_str());
	for (const train_page *entry = list.front; entry != nullptr; entry = entry->next) {
		std::string_view path(entry->page_path);
		FUZZ_CHECK(path.compare(0, 14, "/orario/treno/") == 0);
		FUZZ_CHECK(path.size() <= max_page_path_length);
		FUZZ_CHECK(path.find('\'') == std::string_view::npos);
		FUZZ_CHECK(page.find(std::string(path) + "'") != std::string_view::npos);
		FUZZ_CHECK(entry->page_name == entry->page_path + path.rfind('/') + 1);
		for (const train_page *other = entry->next; other != nullptr; other = other->next)
			FUZZ_CHECK(path != other->page_path);
	}

	// A second pass over the same text adds nothing.
	train_page *before = list.front;
	add_train_links(&list, text.c_str());
	FUZZ_CHECK(list.front == before);
	return 0;
}
