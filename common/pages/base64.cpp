#include "common/pages/base64.h"

#include "common/text/ascii.h"

namespace {

int sextet_of(char c)
{
	if (is_upper(c))
		return c - 'A';
	if (is_lower(c))
		return c - 'a' + 26;
	if (is_digit(c))
		return c - '0' + 52;
	return c == '+' ? 62 : c == '/' ? 63 : -1;
}

} // namespace

void decode_base64(std::string_view encoded, byte_sink &sink)
{
	unsigned long bits = 0;
	int bit_count = 0;
	for (char c : encoded) {
		if (c == '=')
			return;
		int sextet = sextet_of(c);
		if (sextet < 0)
			continue;
		bits = ((bits << 6) | static_cast<unsigned long>(sextet)) & 0xFFFFFF;
		bit_count += 6;
		if (bit_count >= 8) {
			bit_count -= 8;
			put_byte(sink, static_cast<char>((bits >> bit_count) & 0xFF));
		}
	}
}
