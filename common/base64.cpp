/*
 * Turns base64 text into bytes, gathering six bits per character and putting out a byte once eight
 * are held.
 */
#include "common/base64.h"

namespace {

int sextet_of(char c)
{
	if (c >= 'A' && c <= 'Z')
		return c - 'A';
	if (c >= 'a' && c <= 'z')
		return c - 'a' + 26;
	if (c >= '0' && c <= '9')
		return c - '0' + 52;
	if (c == '+')
		return 62;
	if (c == '/')
		return 63;
	return -1;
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
		// Two characters give 12 bits: the upper 8 go out and 4 wait for the next character.
		if (bit_count >= 8) {
			bit_count -= 8;
			put_byte(sink, static_cast<char>((bits >> bit_count) & 0xFF));
		}
	}
}
