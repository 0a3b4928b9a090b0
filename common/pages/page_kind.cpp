#include "common/pages/page_kind.h"

#include "common/pages/page_markers.h"
#include "common/text/ascii.h"

namespace {

constexpr size_t none = std::string_view::npos;

// Where `marker` first occurs in `page` at or after `from`, ignoring case.
size_t find_ignoring_case(std::string_view page, std::string_view marker, size_t from)
{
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
	size_t content = find_ignoring_case(page, station_page_content, 0);
	size_t link_class = find_ignoring_case(page, station_page_board_link_class, content);
	return find_ignoring_case(page, station_page_link, link_class) != none;
}

} // namespace

page_kind kind_of_page(std::string_view page)
{
	if (holds(page, train_page_stop_header))
		return page_kind::french_train_page;
	if (holds(page, board_opening_sentence))
		return page_kind::french_station_board;
	if (holds_board_link(page))
		return page_kind::french_station_page;
	if (holds(page, italian_stop_table_marker))
		return page_kind::italian_train_page;
	if (holds(page, italian_train_link_marker))
		return page_kind::italian_saved_page;
	return page_kind::unknown;
}
