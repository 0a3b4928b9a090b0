#include "trainscrape/train_links.h"

#include "common/pages/page_markers.h"
#include "trainscrape/page_cache.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view train_link_marker = italian_train_link_marker;

} // namespace

// Only a single quote ends a link. A link too long to keep is dropped
// whole, since a cut one would name another page. An occurrence with no
// quote after it ends the search: no later one can have a quote either.
size_t add_train_links(train_pages *list, const char *text)
{
	size_t links = 0;
	std::string_view page(text);
	size_t start = page.find(train_link_marker);
	while (start != std::string_view::npos) {
		size_t quote = page.find('\'', start);
		if (quote == std::string_view::npos)
			return links;
		std::string_view page_path = page.substr(start, quote - start);
		if (page_path.size() <= max_page_path_length) {
			links++;
			named_entry<train_page> found = entry_named(list, page_path);
			if (found.made_name != nullptr) {
				found.entry->page_path = found.made_name;
				found.entry->page_name = found.made_name + page_path.rfind('/') + 1;
			}
		}
		start = page.find(train_link_marker, quote);
	}
	return links;
}

int collect_train_links(train_pages *list, const char *file_name,
			void (*no_link)(const char *file_name, const char *text))
{
	cached_page page = read_cached_page(file_name, nullptr);
	if (page.outcome != cache_outcome::read)
		return 0;
	if (add_train_links(list, page.text) == 0 && no_link != nullptr)
		no_link(file_name, page.text);
	free(page.text);
	return 1;
}
