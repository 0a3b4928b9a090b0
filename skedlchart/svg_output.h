// The chart's bytes on their way to a file: pieces gathered in a buffer
// and written in large blocks. A failed write shows in the file's error
// flag, which the caller reads when all is written.
#pragma once
#include <cstdio>
#include <cstring>
#include <string_view>

struct svg_output {
	FILE *file;
	size_t used = 0;
	char buffer[1 << 16];
};

inline void flush_svg(svg_output &out)
{
	if (out.used > 0)
		fwrite(out.buffer, 1, out.used, out.file);
	out.used = 0;
}

inline void svg_put(svg_output &out, std::string_view text)
{
	if (text.size() > sizeof out.buffer - out.used) {
		flush_svg(out);
		if (text.size() > sizeof out.buffer) {
			fwrite(text.data(), 1, text.size(), out.file);
			return;
		}
	}
	memcpy(out.buffer + out.used, text.data(), text.size());
	out.used += text.size();
}

// A whole number in decimal.
inline void put_number(svg_output &out, long long value)
{
	char digits[24];
	size_t at = sizeof digits;
	unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
	do {
		digits[--at] = static_cast<char>('0' + magnitude % 10);
		magnitude /= 10;
	} while (magnitude != 0);
	if (value < 0)
		digits[--at] = '-';
	svg_put(out, std::string_view(digits + at, sizeof digits - at));
}
