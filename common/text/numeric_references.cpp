#include "common/text/numeric_references.h"

#include <cassert>

namespace {

// windows-1252 bytes 0x80 to 0x9F; the five that it leaves undefined
// stand for the C1 control of the same number, as browsers read them.
constexpr unsigned short cp1252_high[32] = {
	0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
	0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
	0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
	0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool is_continuation(unsigned char byte)
{
	return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that `lead` begins and the range its
// second byte must lie in, which rules out overlong forms, surrogates
// and code points beyond U+10FFFF. 0 for a byte that begins none.
size_t sequence_rule(unsigned char lead, unsigned char *low, unsigned char *high)
{
	*low = 0x80;
	*high = 0xBF;
	if (lead >= 0xC2 && lead <= 0xDF)
		return 2;
	if (lead >= 0xE0 && lead <= 0xEF) {
		if (lead == 0xE0)
			*low = 0xA0;
		if (lead == 0xED)
			*high = 0x9F;
		return 3;
	}
	if (lead >= 0xF0 && lead <= 0xF4) {
		if (lead == 0xF0)
			*low = 0x90;
		if (lead == 0xF4)
			*high = 0x8F;
		return 4;
	}
	return 0;
}

} // namespace

unsigned long windows_1252_character(unsigned char byte)
{
	if (byte >= 0x80 && byte <= 0x9F)
		return cp1252_high[byte - 0x80];
	return byte;
}

size_t read_character(std::string_view text, size_t at, unsigned long *code)
{
	assert(at < text.size());
	unsigned char lead = static_cast<unsigned char>(text[at]);
	unsigned char low;
	unsigned char high;
	size_t length = sequence_rule(lead, &low, &high);
	*code = windows_1252_character(lead);
	if (length == 0 || text.size() - at < length)
		return 1;
	unsigned char second = static_cast<unsigned char>(text[at + 1]);
	if (second < low || second > high)
		return 1;
	unsigned long value = lead & (0x7F >> length);
	for (size_t i = 1; i < length; i++) {
		unsigned char byte = static_cast<unsigned char>(text[at + i]);
		if (!is_continuation(byte))
			return 1;
		value = (value << 6) | (byte & 0x3F);
	}
	*code = value;
	return length;
}

void put_numeric_reference(byte_sink &sink, unsigned long code)
{
	char digits[12];
	size_t count = 0;
	do {
		digits[count++] = static_cast<char>('0' + code % 10);
		code /= 10;
	} while (code > 0 && count < sizeof digits);
	put_run(sink, "&#");
	while (count > 0)
		put_byte(sink, digits[--count]);
	put_byte(sink, ';');
}
