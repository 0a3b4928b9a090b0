#include "common/pages/mhtml.h"

#include "common/text/ascii.h"

#include <cstddef>

namespace {

// How far into a text the headers that make it MHTML are sought.
constexpr size_t header_search_limit = 64 * 1024;

// One line of `text` from `at`, without its line end; `next` is where the
// line after it begins (the text's size at its end).
struct text_line {
	std::string_view line;
	size_t next;
};

text_line line_at(std::string_view text, size_t at)
{
	size_t feed = text.find('\n', at);
	size_t end = feed == std::string_view::npos ? text.size() : feed;
	size_t next = feed == std::string_view::npos ? text.size() : feed + 1;
	std::string_view line = text.substr(at, end - at);
	if (!line.empty() && line.back() == '\r')
		line.remove_suffix(1);
	return {line, next};
}

bool is_field_name_byte(char c)
{
	return is_letter(c) || is_digit(c) || c == '-' || c == '_';
}

// The length of the field name that begins `line` before its colon, or 0
// when the line is no header field.
size_t field_name_length(std::string_view line)
{
	size_t length = 0;
	while (length < line.size() && is_field_name_byte(line[length]))
		length++;
	return length > 0 && length < line.size() && line[length] == ':' ? length : 0;
}

std::string_view skip_blanks(std::string_view text)
{
	while (!text.empty() && is_space(text.front()))
		text.remove_prefix(1);
	return text;
}

// The headers of one block: the values that matter here, each with its
// continuation lines, and where the body after the block begins.
struct header_block {
	std::string_view content_type;
	std::string_view encoding;
	size_t body;
	bool has_fields;
};

header_block read_headers(std::string_view text, size_t at, size_t limit)
{
	header_block block{{}, {}, text.size(), false};
	std::string_view *current = nullptr;
	size_t value_start = 0;
	while (at < text.size() && at < limit) {
		text_line here = line_at(text, at);
		if (here.line.empty()) {
			block.body = here.next;
			return block;
		}
		size_t name = field_name_length(here.line);
		if (name > 0) {
			std::string_view field = here.line.substr(0, name);
			current = equal_ignoring_case(field, "content-type")        ? &block.content_type
				  : equal_ignoring_case(field, "content-transfer-encoding") ? &block.encoding
											     : nullptr;
			value_start = at + name + 1;
			block.has_fields = true;
		} else if (!is_space(here.line.front()) || !block.has_fields) {
			block.body = at;
			return block;
		}
		if (current != nullptr)
			*current = skip_blanks(text.substr(value_start, at + here.line.size() - value_start));
		at = here.next;
	}
	return block;
}

// The boundary parameter of a Content-Type value, quoted or not.
std::string_view boundary_of(std::string_view content_type)
{
	constexpr std::string_view name = "boundary=";
	for (size_t at = 0; at + name.size() <= content_type.size(); at++) {
		if (!equal_ignoring_case(content_type.substr(at, name.size()), name))
			continue;
		std::string_view value = content_type.substr(at + name.size());
		if (!value.empty() && value.front() == '"') {
			value.remove_prefix(1);
			return value.substr(0, value.find('"'));
		}
		size_t end = 0;
		while (end < value.size() && value[end] != ';' && !is_space(value[end]))
			end++;
		return value.substr(0, end);
	}
	return {};
}

transfer_encoding encoding_of(std::string_view value)
{
	if (begins_ignoring_case(value, "quoted-printable"))
		return transfer_encoding::quoted_printable;
	if (begins_ignoring_case(value, "base64"))
		return transfer_encoding::base64;
	return transfer_encoding::identity;
}

bool is_delimiter(std::string_view line, std::string_view boundary)
{
	return line.size() >= 2 + boundary.size() && line.substr(0, 2) == "--" &&
	       line.substr(2, boundary.size()) == boundary;
}

// The first line from `at` that begins with "--": its rest, without
// trailing blanks, stands in for a boundary that the headers lack.
std::string_view first_dashed_line(std::string_view text, size_t at)
{
	while (at < text.size()) {
		text_line here = line_at(text, at);
		if (here.line.size() > 2 && here.line.substr(0, 2) == "--") {
			std::string_view boundary = here.line.substr(2);
			while (!boundary.empty() && is_space(boundary.back()))
				boundary.remove_suffix(1);
			return boundary;
		}
		at = here.next;
	}
	return {};
}

// The start of the next delimiter line from `at`, or the text's size.
size_t next_delimiter(std::string_view text, size_t at, std::string_view boundary)
{
	while (at < text.size()) {
		text_line here = line_at(text, at);
		if (is_delimiter(here.line, boundary))
			return at;
		at = here.next;
	}
	return text.size();
}

// The part's content ends before the line end that precedes its closing
// delimiter.
std::string_view part_content(std::string_view text, size_t begin, size_t end)
{
	if (end > begin && text[end - 1] == '\n')
		end--;
	if (end > begin && text[end - 1] == '\r')
		end--;
	return text.substr(begin, end - begin);
}

} // namespace

bool is_mhtml(std::string_view text)
{
	if (field_name_length(line_at(text, 0).line) == 0)
		return false;
	header_block top = read_headers(text, 0, header_search_limit);
	return begins_ignoring_case(top.content_type, "multipart/");
}

mime_part first_html_part(std::string_view text)
{
	header_block top = read_headers(text, 0, text.size());
	std::string_view boundary = boundary_of(top.content_type);
	if (boundary.empty())
		boundary = first_dashed_line(text, top.body);
	if (boundary.empty())
		return {false, {}, transfer_encoding::identity};
	size_t at = next_delimiter(text, top.body, boundary);
	while (at < text.size()) {
		text_line delimiter = line_at(text, at);
		if (delimiter.line.substr(2 + boundary.size(), 2) == "--")
			break;
		header_block part = read_headers(text, delimiter.next, text.size());
		size_t end = next_delimiter(text, part.body, boundary);
		if (begins_ignoring_case(part.content_type, "text/html"))
			return {true, part_content(text, part.body, end), encoding_of(part.encoding)};
		at = end;
	}
	return {false, {}, transfer_encoding::identity};
}
