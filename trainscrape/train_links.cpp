#include "trainscrape/train_links.h"

#include "common/alloc.h"
#include "common/block_store.h"
#include "trainscrape/page_cache.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

train_pages train_page_list;

namespace {

constexpr std::string_view train_link_marker = "/orario/treno/";

void add_in_front(train_pages *list, name_place place, std::string_view page_path)
{
	char *path = store_text(&list->memory, page_path);
	train_page *entry = static_cast<train_page *>(store_bytes(&list->memory, sizeof *entry));
	entry->page_path = path;
	entry->page_name = path + page_path.rfind('/') + 1;
	entry->next = list->front;
	list->front = entry;
	put_name(&list->paths, place, std::string_view(path, page_path.size()), entry);
}

} // namespace

// Only a single quote ends a link. A link too long to keep is dropped
// whole, since a cut one would name another page. An occurrence with no
// quote after it ends the search: no later one can have a quote either.
void add_train_links(train_pages *list, const char *text)
{
	std::string_view page(text);
	size_t start = page.find(train_link_marker);
	while (start != std::string_view::npos) {
		size_t quote = page.find('\'', start);
		if (quote == std::string_view::npos)
			return;
		std::string_view page_path = page.substr(start, quote - start);
		if (page_path.size() <= max_page_path_length) {
			name_place place = place_of_name(&list->paths, page_path);
			if (entry_at(place) == nullptr)
				add_in_front(list, place, page_path);
		}
		start = page.find(train_link_marker, quote);
	}
}

int collect_train_links(const char *file_name)
{
	char *text = read_cached_page(file_name, nullptr);
	if (text == nullptr)
		return 0;
	add_train_links(&train_page_list, text);
	free(text);
	return 1;
}

void reset_train_pages(train_pages *list)
{
	list->front = nullptr;
	clear_name_index(&list->paths);
	release_store(&list->memory);
}
