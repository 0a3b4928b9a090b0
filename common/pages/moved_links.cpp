#include "common/pages/moved_links.h"

#include "common/pages/html_tags.h"

#include <cstddef>

namespace {

constexpr size_t none = std::string_view::npos;
constexpr std::string_view link_end = "</a>";
constexpr std::string_view cell_end = "</td>";

// The start of the link that ends right before `at` ("<a ...>...</a>"
// holding no other "</a>") and begins at `floor` or later, or none.
size_t link_before(std::string_view text, size_t at, size_t floor)
{
	if (at < floor + link_end.size() || text.compare(at - link_end.size(), link_end.size(), link_end) != 0)
		return none;
	for (size_t open = at - link_end.size(); open-- > floor;) {
		if (text[open] != '<')
			continue;
		if (tag_named(text, open + 1, "a"))
			return open;
		if (text.compare(open, link_end.size(), link_end) == 0)
			return none;
	}
	return none;
}

// The start of the run of links that ends right before the table at
// `table`, from `floor` on (`table` when there is none).
size_t run_start(std::string_view text, size_t table, size_t floor)
{
	size_t start = table;
	for (size_t link = link_before(text, start, floor); link != none; link = link_before(text, start, floor))
		start = link;
	return start;
}

// The next tag named `name` from `at` on, before `limit`, or none.
size_t next_tag(std::string_view text, size_t at, size_t limit, std::string_view name)
{
	for (size_t open = text.find('<', at); open != none && open < limit; open = text.find('<', open + 1)) {
		if (tag_named(text, open + 1, name))
			return open;
	}
	return none;
}

// Writes the table from `table` to `table_end` with the links from `run`
// (up to `table`) given to its rows; gives the position in the run of the
// first link left over.
size_t put_table(std::string_view text, size_t run, size_t table, size_t table_end, byte_sink &sink)
{
	size_t next_link = run;
	size_t written = table;
	for (size_t row = next_tag(text, table, table_end, "tr"); row != none && next_link < table;) {
		size_t following = next_tag(text, row + 1, table_end, "tr");
		size_t row_end = following == none ? table_end : following;
		size_t cell = text.substr(0, row_end).find(cell_end, row);
		if (cell != none && next_tag(text, row, row_end, "a") == none) {
			size_t link_stop = text.find(link_end, next_link) + link_end.size();
			size_t after_cell = cell + cell_end.size();
			put_run(sink, text.substr(written, after_cell - written));
			put_run(sink, text.substr(next_link, link_stop - next_link));
			written = after_cell;
			next_link = link_stop;
		}
		row = following;
	}
	put_run(sink, text.substr(written, table_end - written));
	return next_link;
}

} // namespace

void put_moved_links_back(std::string_view text, byte_sink &sink)
{
	size_t written = 0;
	for (size_t table = next_tag(text, 0, text.size(), "table"); table != none;) {
		// A run begins after what is already written: after the last table.
		size_t run = run_start(text, table, written);
		if (run == table) {
			table = next_tag(text, table + 1, text.size(), "table");
			continue;
		}
		size_t close = text.find("</table>", table);
		size_t table_end = close == none ? text.size() : close;
		// The links left over stay where they stood, before the table.
		byte_sink measure{nullptr, 0};
		size_t left = put_table(text, run, table, table_end, measure);
		put_run(sink, text.substr(written, run - written));
		put_run(sink, text.substr(left, table - left));
		put_table(text, run, table, table_end, sink);
		written = table_end;
		table = next_tag(text, table_end, text.size(), "table");
	}
	put_run(sink, text.substr(written));
}
