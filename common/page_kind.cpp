/*
 * Searches the raw page for one marker after another and returns at the first hit, so an unknown
 * page is scanned again for each marker tried.
 */
#include "common/page_kind.h"

#include "common/ascii.h"

namespace {

constexpr size_t none = std::string_view::npos;

// Where `marker` first occurs in `page` at or after `from`, ignoring case.
size_t find_ignoring_case(std::string_view page, std::string_view marker, size_t from)
{
	// A failed search can be handed on as `from` and yields `none` again, so searches chain
	// without a check between them.
	if (from == none || marker.size() > page.size())
		return none;
	for (size_t at = from; at + marker.size() <= page.size(); at++)
		if (equal_ignoring_case(page.substr(at, marker.size()), marker))
			return at;
	return none;
}

bool holds(std::string_view page, std::string_view marker)
{
	return find_ignoring_case(page, marker, 0) != none;
}

bool holds_board_link(std::string_view page)
{
	// Each search starts where the one before it matched, so an "href=" that stands only before
	// "passive" does not count.
	size_t content = find_ignoring_case(page, "hafasContent", 0);
	return find_ignoring_case(page, "href=", find_ignoring_case(page, "passive", content)) != none;
}

} // namespace

page_kind kind_of_page(std::string_view page)
{
	if (holds(page, "Arr&#234;t</th>"))
		return page_kind::french_train_page;
	if (holds(page, "Ce plan montre"))
		return page_kind::french_station_board;
	if (holds_board_link(page))
		return page_kind::french_station_page;
	if (holds(page, "Annuncio sonoro"))
		return page_kind::italian_train_page;
	if (holds(page, "/orario/treno/"))
		return page_kind::italian_saved_page;
	return page_kind::unknown;
}
