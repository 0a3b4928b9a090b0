#include "common/pages/dom_spelling.h"

#include "common/pages/html_tags.h"
#include "common/text/ascii.h"
#include "common/text/numeric_references.h"

#include <cstddef>

namespace {

// The body that a browser adds to a table whose rows the page gave
// without one: its start tag follows the table's, with only the white
// space of the page between, and its end tag stands right before the
// table's. The sites write none.
constexpr std::string_view added_tbody = "<tbody>";
constexpr std::string_view table_end = "</table>";
constexpr std::string_view added_tbody_end = "</tbody></table>";

// Writes the character beyond ASCII at `at` as a reference; gives its
// length in bytes.
size_t put_character(std::string_view text, size_t at, byte_sink &sink)
{
	unsigned long code;
	size_t length = read_character(text, at, &code);
	put_numeric_reference(sink, code);
	return length;
}

// Writes the attribute value whose opening double quote is at `at`, with
// the quotes chosen; gives the position after its closing quote (or the
// text's end).
size_t put_attribute_value(std::string_view text, size_t at, char attribute_quote, byte_sink &sink)
{
	size_t close = text.find('"', at + 1);
	size_t end = close == std::string_view::npos ? text.size() : close;
	std::string_view value = text.substr(at + 1, end - at - 1);
	char quote = attribute_quote == '\'' && value.find('\'') == std::string_view::npos ? '\'' : '"';
	put_byte(sink, quote);
	for (size_t i = 0; i < value.size();) {
		if (static_cast<unsigned char>(value[i]) > 127) {
			i += put_character(value, i, sink);
		} else if (value.substr(i, 5) == "&amp;") {
			put_byte(sink, '&');
			i += 5;
		} else {
			put_byte(sink, value[i++]);
		}
	}
	if (close == std::string_view::npos)
		return text.size();
	put_byte(sink, quote);
	return close + 1;
}

// Writes the tag that begins with "<" at `at`; gives the position after
// its ">" (or the text's end).
size_t put_tag(std::string_view text, size_t at, char attribute_quote, byte_sink &sink)
{
	put_byte(sink, '<');
	size_t i = at + 1;
	while (i < text.size()) {
		char c = text[i];
		if (c == '>') {
			put_byte(sink, c);
			return i + 1;
		}
		if (c == '"' && text[i - 1] == '=') {
			i = put_attribute_value(text, i, attribute_quote, sink);
		} else if (static_cast<unsigned char>(c) > 127) {
			i += put_character(text, i, sink);
		} else {
			put_byte(sink, c);
			i++;
		}
	}
	return i;
}

// Writes the white space at `at` and leaves out a "<tbody>" after it;
// gives the position after both.
size_t put_blanks_before_tbody(std::string_view text, size_t at, byte_sink &sink)
{
	size_t end = at;
	while (end < text.size() && is_space(text[end]))
		end++;
	put_run(sink, text.substr(at, end - at));
	if (text.compare(end, added_tbody.size(), added_tbody) == 0)
		end += added_tbody.size();
	return end;
}

bool opens_tag(std::string_view text, size_t at)
{
	return text[at] == '<' && at + 1 < text.size() && (is_letter(text[at + 1]) || text[at + 1] == '/');
}

} // namespace

void respell_dom(std::string_view text, char attribute_quote, byte_sink &sink)
{
	size_t at = byte_order_mark_length(text);
	while (at < text.size()) {
		char c = text[at];
		if (static_cast<unsigned char>(c) > 127) {
			at += put_character(text, at, sink);
		} else if (text.compare(at, added_tbody_end.size(), added_tbody_end) == 0) {
			at += added_tbody_end.size() - table_end.size();
		} else if (opens_tag(text, at)) {
			bool table = tag_named(text, at + 1, "table");
			at = put_tag(text, at, attribute_quote, sink);
			if (table)
				at = put_blanks_before_tbody(text, at, sink);
		} else {
			put_byte(sink, c);
			at++;
		}
	}
}
