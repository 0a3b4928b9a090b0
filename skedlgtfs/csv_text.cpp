/*
 * Writes and splits lines of comma-separated values under one quoting rule. Splitting goes field
 * by field: read_quoted returns the position after the closing mark, where split_csv_line accepts
 * only a comma or the end of the line.
 */
#include "skedlgtfs/csv_text.h"

void append_csv_field(std::string &out, std::string_view field)
{
	if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
		out.append(field);
		return;
	}
	out.push_back('"');
	for (char c : field) {
		if (c == '"')
			out.push_back('"');
		out.push_back(c);
	}
	out.push_back('"');
}

void append_csv_line(std::string &out, std::initializer_list<std::string_view> fields)
{
	bool first = true;
	for (std::string_view field : fields) {
		if (!first)
			out.push_back(',');
		first = false;
		append_csv_field(out, field);
	}
	out.push_back('\n');
}

namespace {

// Reads the quoted field that begins after the opening quotation mark at
// `pos`; returns the position after the closing one, or npos.
size_t read_quoted(std::string_view line, size_t pos, std::string &field)
{
	while (pos < line.size()) {
		char c = line[pos++];
		if (c != '"') {
			field.push_back(c);
		} else if (pos < line.size() && line[pos] == '"') {
			// Two marks in a row stand for one and do not close the field.
			field.push_back('"');
			pos++;
		} else {
			return pos;
		}
	}
	return std::string_view::npos;
}

} // namespace

bool split_csv_line(std::string_view line, std::vector<std::string> &fields)
{
	fields.clear();
	size_t pos = 0;
	for (;;) {
		std::string field;
		if (pos < line.size() && line[pos] == '"') {
			pos = read_quoted(line, pos + 1, field);
			if (pos == std::string_view::npos || (pos < line.size() && line[pos] != ','))
				return false;
		} else {
			// A quotation mark later in an unquoted field is kept as an ordinary character.
			size_t end = line.find(',', pos);
			if (end == std::string_view::npos)
				end = line.size();
			field.assign(line.substr(pos, end - pos));
			pos = end;
		}
		fields.push_back(std::move(field));
		// The end is tested before the comma is passed, so "a," goes round once more and yields an
		// empty second field; an empty line yields one empty field.
		if (pos >= line.size())
			return true;
		pos++; // over the comma
	}
}
