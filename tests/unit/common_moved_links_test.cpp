// The links that a browser moved before a board's table, given back to
// the rows that lost them.
#include "common/pages/moved_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string links_put_back(const std::string &dom)
{
	byte_sink measure{nullptr, 0};
	put_moved_links_back(dom, measure);
	std::vector<char> out(measure.length);
	byte_sink sink{out.data(), 0};
	put_moved_links_back(dom, sink);
	EXPECT_EQ(sink.length, measure.length);
	return std::string(out.data(), sink.length);
}

const std::string head_row = "<table class=\"b\">\n<tbody><tr>\n<th>Heure</th>\n</tr>\n";
const std::string a1 = "<a href=\"/t/1\">IC 1</a>";
const std::string a2 = "<a href=\"/t/2\" class=\"x\">TER <b>2</b></a>";

std::string row(const std::string &time, const std::string &rest = "")
{
	return "<tr>\n<td>" + time + "</td>" + rest + "\n<td>Dorville</td>\n</tr>\n";
}

} // namespace

TEST(MovedLinks, GoBackInOrderToTheRowsWithoutALink)
{
	struct moved_case {
		std::string dom;
		std::string out;
	};
	const std::string end = "</tbody></table>\n";
	const moved_case cases[] = {
		{"<p>x</p>\n" + a1 + a2 + head_row + row("07:05") + row("09:20") + end,
		 "<p>x</p>\n" + head_row + row("07:05", a1) + row("09:20", a2) + end},
		// A row that kept its link keeps it, and takes none.
		{a1 + head_row + row("06:00", "<td><a href=\"/t/0\">R0</a></td>") + row("07:05") + end,
		 head_row + row("06:00", "<td><a href=\"/t/0\">R0</a></td>") + row("07:05", a1) + end},
		// More links than rows: the rest stay before the table.
		{a1 + a2 + head_row + row("07:05") + end, a2 + head_row + row("07:05", a1) + end},
		// More rows than links: the first rows take them.
		{a1 + head_row + row("07:05") + row("09:20") + end, head_row + row("07:05", a1) + row("09:20") + end},
		// Only a link that ends right at "<table" was moved there.
		{a1 + "\n" + head_row + row("07:05") + end, a1 + "\n" + head_row + row("07:05") + end},
		{"<a>" + a1 + head_row + row("07:05") + end, "<a>" + head_row + row("07:05", a1) + end},
		{"</a>" + head_row + row("07:05") + end, "</a>" + head_row + row("07:05") + end},
		{"x</a><a href=\"y\">" + head_row, "x</a><a href=\"y\">" + head_row},
		// Each table takes the links before it; a table never closed too.
		{a1 + head_row + row("07:05") + end + a2 + head_row + row("09:20"),
		 head_row + row("07:05", a1) + end + head_row + row("09:20", a2)},
		{a1 + "<table><tr><th>x</th></tr>", a1 + "<table><tr><th>x</th></tr>"},
		// A link that began before a table given links is not the next one's.
		{a1 + "<table><tr><td>1</td></tr><a href=\"z\"></table></a><table><tr><td>2</td></tr></table>",
		 a1 + "<table><tr><td>1</td></tr><a href=\"z\"></table></a><table><tr><td>2</td></tr></table>"},
		{"", ""},
	};
	for (const moved_case &c : cases)
		EXPECT_EQ(links_put_back(c.dom), c.out) << c.dom;
}
