// Reading a link, a time and a name out of the page buffer.
#include "boardscrape/pages/page_buffer.h"

#include <cstring>

namespace {

// A text being built in a caller's buffer. Once a piece does not fit
// whole, the text is cut there and nothing more is written.
struct bounded_text {
	char *buffer;
	size_t size;
	size_t length;
	bool cut;
};

bounded_text start_text(char *buffer, size_t size)
{
	if (size > 0)
		buffer[0] = '\0';
	return bounded_text{buffer, size, 0, size == 0};
}

void append(bounded_text &text, const char *piece, size_t count)
{
	if (text.cut || text.length + count >= text.size) {
		text.cut = true;
		return;
	}
	memcpy(text.buffer + text.length, piece, count);
	text.length += count;
	text.buffer[text.length] = '\0';
}

bool is_digit(char byte)
{
	return byte >= '0' && byte <= '9';
}

} // namespace

const char *extract_link(const char *position, char *address, size_t address_size,
			 char *text, size_t text_size)
{
	bounded_text href = start_text(address, address_size);
	bounded_text label = start_text(text, text_size);
	if (position == nullptr)
		return nullptr;
	const char *at = position;
	if (*at == '"')
		at++;
	for (; *at != '"' && *at != '\0' && *at != end_mark; at++) {
		if (*at == ' ')
			append(href, "%20", 3);
		else
			append(href, at, 1);
	}
	if (*at == end_mark)
		return at;
	if (*at == '"')
		at++;
	if (*at == '>')
		at++;
	if (*at == '\0')
		at++;
	for (; *at != '\0' && *at != end_mark; at++) {
		if (strncmp(at, "</a>", 4) == 0)
			return at + 4;
		append(label, at, 1);
	}
	return at;
}

const char *extract_time(const char *position)
{
	if (position == nullptr || *position == end_mark)
		return nullptr;
	const char *at = position;
	while (*at == ' ')
		at++;
	bounded_text time = start_text(time_text, time_text_size);
	while (is_digit(*at))
		append(time, at++, 1);
	if (*at == ':')
		append(time, at++, 1);
	while (is_digit(*at))
		append(time, at++, 1);
	return at;
}

void remove_blanks(char *text)
{
	char *kept = text;
	for (const char *at = text; *at != '\0'; at++) {
		if (*at != ' ')
			*kept++ = *at;
	}
	*kept = '\0';
}
