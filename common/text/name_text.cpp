#include "common/text/name_text.h"

#include "common/text/ascii.h"
#include "common/text/named_references.h"
#include "common/text/numeric_references.h"

#include <cstdint>

namespace {

// Whether XML 1.0 allows the code point in a document, control
// characters left out (they are dropped from names).
bool is_shown_code_point(uint32_t c)
{
	if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
		return false;
	if (c >= 0xD800 && c <= 0xDFFF)
		return false;
	return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

void append_utf8(std::string &out, uint32_t c)
{
	if (!is_shown_code_point(c))
		return;
	if (c < 0x80) {
		out += static_cast<char>(c);
	} else if (c < 0x800) {
		out += static_cast<char>(0xC0 | (c >> 6));
		out += static_cast<char>(0x80 | (c & 0x3F));
	} else if (c < 0x10000) {
		out += static_cast<char>(0xE0 | (c >> 12));
		out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (c & 0x3F));
	} else {
		out += static_cast<char>(0xF0 | (c >> 18));
		out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
		out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
		out += static_cast<char>(0x80 | (c & 0x3F));
	}
}

// The code point of a windows-1252 byte; U+FFFD for the five that it
// leaves undefined, which stand for themselves in windows_1252_character.
uint32_t from_windows_1252(unsigned char byte)
{
	unsigned long c = windows_1252_character(byte);
	return byte >= 0x80 && byte < 0xA0 && c == byte ? 0xFFFD : static_cast<uint32_t>(c);
}

// The code point of the numeric reference "#NNN" or "#xHH" (the text
// between "&" and ";"); false when it is none. A reference in the range
// 0x80 to 0x9F means its windows-1252 character, as browsers read it.
bool numeric_reference(std::string_view body, uint32_t *code_point)
{
	bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
	std::string_view digits = body.substr(hex ? 2 : 1);
	if (digits.empty() || digits.size() > 8)
		return false;
	uint32_t c = 0;
	for (char d : digits) {
		int value = is_digit(d) ? d - '0' : !hex ? -1
			: (d >= 'a' && d <= 'f') ? d - 'a' + 10 : (d >= 'A' && d <= 'F') ? d - 'A' + 10 : -1;
		if (value < 0)
			return false;
		c = c * (hex ? 16 : 10) + static_cast<uint32_t>(value);
	}
	*code_point = c >= 0x80 && c < 0xA0 ? from_windows_1252(static_cast<unsigned char>(c)) : c;
	return true;
}

// Decodes the reference at the start of `text` ("&...;") into `out`.
// Returns its length, or 0 when the text there is no reference.
size_t decode_reference(std::string_view text, std::string &out)
{
	constexpr size_t longest = 12;
	size_t end = text.substr(0, longest).find(';');
	if (end == std::string_view::npos || end < 2)
		return 0;
	std::string_view body = text.substr(1, end - 1);
	uint32_t c = 0;
	if (body[0] == '#' ? !numeric_reference(body, &c) : !named_reference(body, &c))
		return 0;
	append_utf8(out, c);
	return end + 1;
}

} // namespace

std::string decode_name(std::string_view raw)
{
	std::string out;
	out.reserve(raw.size());
	size_t i = 0;
	while (i < raw.size()) {
		unsigned char byte = static_cast<unsigned char>(raw[i]);
		size_t used = 0;
		if (byte == '&') {
			used = decode_reference(raw.substr(i), out);
		} else if (byte >= 0x80) {
			// A valid UTF-8 sequence is one character; any other byte is
			// a windows-1252 one.
			unsigned long code = 0;
			used = read_character(raw, i, &code);
			append_utf8(out, used > 1 ? static_cast<uint32_t>(code) : from_windows_1252(byte));
		}
		if (used == 0) {
			append_utf8(out, byte);
			used = 1;
		}
		i += used;
	}
	return out;
}

void append_escaped(std::string &out, std::string_view text)
{
	for (char c : text) {
		switch (c) {
		case '&': out += "&amp;"; break;
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '"': out += "&quot;"; break;
		case '\'': out += "&apos;"; break;
		default: out += c;
		}
	}
}
