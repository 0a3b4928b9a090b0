// Why each mark holds.
//
// A saved DOM, in any browser's form, is the HTML serialization of the
// document tree that the browser's parser built:
// - Its start is the tree's start: only a doctype and comments stand
//   before the "<html ...>" tag, and "<head" follows that tag at once,
//   since the parser keeps no white space between the two elements. A
//   cache file begins with the reply's header lines, and most pages as
//   sent with a line end after "<html>"; either is read as sent.
// - Every attribute value is written as ="..." (with "&quot;" for a
//   double quote in it): a value in single quotes, unquoted, or with a
//   blank before it shows a page as sent. The Italian site quotes its
//   attribute values with single quotes.
// - No tag is closed with "/>" (the French site writes "<meta ... />"),
//   and no tag name begins with a capital letter: the parser lowers HTML
//   names, and the names of SVG and MathML begin in lower case too.
// - A character reference is decoded by the parser, and the serializer
//   writes a character as itself wherever the save's charset (UTF-8,
//   windows-1252 or ISO-8859-1) holds it. Every one of them holds ASCII
//   and the characters 160 to 255, so a numeric reference to one of them
//   (the French site's "Arr&#234;t</th>") shows a page as sent.
// The contents of comments, scripts and styles are not looked at: a
// serializer writes them as they were.
//
// A "saved from" comment first is what a complete save writes, and no
// site sends it.
#include "common/pages/saved_dom.h"

#include "common/pages/html_tags.h"
#include "common/text/ascii.h"

#include <cstddef>

namespace {

// How far into a page the start of its DOM is sought.
constexpr size_t start_search_limit = 4096;

constexpr size_t none = std::string_view::npos;

size_t skip_spaces(std::string_view text, size_t at)
{
	while (at < text.size() && is_space(text[at]))
		at++;
	return at;
}

// The position after the `end` that follows `at`, or none.
size_t after(std::string_view text, size_t at, std::string_view end)
{
	size_t found = text.find(end, at);
	return found == none ? none : found + end.size();
}

// The position of the "<html" tag when only white space, a doctype and
// comments stand before it; else none.
size_t html_tag_after_prolog(std::string_view text)
{
	size_t at = byte_order_mark_length(text);
	for (;;) {
		at = skip_spaces(text, at);
		if (at == text.size())
			return none;
		if (text.compare(at, 4, "<!--") == 0)
			at = after(text, at + 4, "-->");
		else if (begins_ignoring_case(text.substr(at), "<!doctype"))
			at = after(text, at, ">");
		else
			return text[at] == '<' && tag_named(text, at + 1, "html") ? at : none;
		if (at == none)
			return none;
	}
}

// True when the "<html ...>" tag at `at` is followed at once by "<head".
bool head_follows(std::string_view text, size_t at)
{
	size_t close = text.find('>', at);
	return close != none && text.substr(close + 1, 1) == "<" && tag_named(text, close + 2, "head");
}

// True when the reference "&#..." at `at` stands for a character that
// every charset of a save holds; `*end` is set after it.
bool held_reference(std::string_view text, size_t at, size_t *end)
{
	size_t i = at + 2;
	bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
	if (hex)
		i++;
	// Leading zeros are skipped; more than 7 digits after them name no
	// character of ASCII or Latin-1 whatever follows.
	size_t digits = 0;
	while (i < text.size() && text[i] == '0') {
		i++;
		digits++;
	}
	unsigned long code = 0;
	for (size_t significant = 0; i < text.size() && significant < 8; i++, significant++, digits++) {
		char c = text[i];
		unsigned long value;
		if (is_digit(c))
			value = static_cast<unsigned long>(c - '0');
		else if (hex && is_letter(c) && fold_lower(c) <= 'f')
			value = static_cast<unsigned long>(fold_lower(c) - 'a' + 10);
		else
			break;
		code = code * (hex ? 16 : 10) + value;
	}
	*end = i;
	return digits > 0 && (code < 128 || (code >= 160 && code <= 255));
}

// Reads the tag whose name begins at `at` (after "<" or "</"); sets
// `*end` after its ">" (or the text's end). True when the tag carries a
// mark of a page as sent.
bool tag_marks_sent(std::string_view text, size_t at, size_t *end)
{
	if (is_upper(text[at]))
		return true;
	for (size_t i = at; i < text.size(); i++) {
		char c = text[i];
		if (c == '>') {
			*end = i + 1;
			return false;
		}
		if (c == '/' && i + 1 < text.size() && text[i + 1] == '>')
			return true;
		if (c == '=') {
			if (i + 1 == text.size() || text[i + 1] != '"')
				return true;
			size_t close = text.find('"', i + 2);
			size_t stop = close == none ? text.size() : close;
			for (size_t ref = text.find("&#", i + 2); ref < stop; ref = text.find("&#", ref + 1)) {
				size_t ref_end;
				if (held_reference(text, ref, &ref_end))
					return true;
			}
			i = stop;
		}
	}
	*end = text.size();
	return false;
}

// The position after the raw text of the element whose start tag ended
// before `at`, when it is a script or a style; else `at`.
size_t skip_raw_text(std::string_view text, size_t tag, size_t at)
{
	for (std::string_view name : {std::string_view("script"), std::string_view("style")}) {
		if (tag_named(text, tag, name)) {
			for (size_t close = text.find("</", at); close != none; close = text.find("</", close + 2)) {
				if (begins_ignoring_case(text.substr(close + 2), name))
					return close;
			}
			return text.size();
		}
	}
	return at;
}

// True when `text` carries a mark that no serializer writes.
bool carries_sent_marks(std::string_view text)
{
	size_t at = 0;
	while ((at = text.find_first_of("<&", at)) != none) {
		size_t end = at + 1;
		if (text[at] == '&') {
			if (text.compare(at, 2, "&#") == 0 && held_reference(text, at, &end))
				return true;
		} else if (text.compare(at, 4, "<!--") == 0) {
			end = after(text, at + 4, "-->");
		} else if (at + 1 < text.size() && (is_letter(text[at + 1]) || text[at + 1] == '/')) {
			size_t name = text[at + 1] == '/' ? at + 2 : at + 1;
			if (name < text.size() && tag_marks_sent(text, name, &end))
				return true;
			if (name == at + 1)
				end = skip_raw_text(text, name, end);
		}
		if (end == none)
			return false;
		at = end;
	}
	return false;
}

bool starts_with_saved_from(std::string_view text)
{
	size_t at = byte_order_mark_length(text);
	return begins_ignoring_case(text.substr(skip_spaces(text, at)), "<!-- saved from url=");
}

} // namespace

bool is_saved_dom(std::string_view text)
{
	std::string_view start = text.substr(0, start_search_limit);
	if (starts_with_saved_from(start))
		return true;
	size_t html = html_tag_after_prolog(start);
	return html != none && head_follows(start, html) && !carries_sent_marks(text);
}
