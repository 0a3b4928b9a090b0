#include "common/pages/quoted_printable.h"

#include "common/text/ascii.h"

namespace {

int hex_value(char c)
{
	if (is_digit(c))
		return c - '0';
	char lower = fold_lower(c);
	return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The length of the soft break that begins with the "=" at `at`: the
// "=", blanks or tabs, and a line end; 0 when no line end follows.
size_t soft_break_length(std::string_view text, size_t at)
{
	size_t end = at + 1;
	while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
		end++;
	if (end < text.size() && text[end] == '\n')
		return end + 1 - at;
	if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
		return end + 2 - at;
	return 0;
}

} // namespace

void decode_quoted_printable(std::string_view encoded, byte_sink &sink)
{
	size_t at = 0;
	while (at < encoded.size()) {
		char c = encoded[at];
		if (c == '\r' && at + 1 < encoded.size() && encoded[at + 1] == '\n') {
			put_byte(sink, '\n');
			at += 2;
			continue;
		}
		if (c != '=') {
			put_byte(sink, c);
			at++;
			continue;
		}
		if (at + 1 == encoded.size())
			return;
		int high = hex_value(encoded[at + 1]);
		int low = at + 2 < encoded.size() ? hex_value(encoded[at + 2]) : -1;
		if (high >= 0 && low >= 0) {
			put_byte(sink, static_cast<char>(high * 16 + low));
			at += 3;
			continue;
		}
		size_t soft = soft_break_length(encoded, at);
		if (soft > 0) {
			at += soft;
			continue;
		}
		put_byte(sink, '=');
		at++;
	}
}
