// Reading a link, a time and a name out of the page buffer.
#include "boardscrape/pages/page_extract.h"

#include "boardscrape/pages/page_buffer.h"
#include "common/ascii.h"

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

// Appends as much of the `count` bytes at `run` as fits, and cuts the
// text there: the same as appending them one by one.
void append_run(bounded_text &text, const char *run, size_t count)
{
	if (text.cut)
		return;
	size_t room = text.size - 1 - text.length;
	if (count > room) {
		count = room;
		text.cut = true;
	}
	memcpy(text.buffer + text.length, run, count);
	text.length += count;
	text.buffer[text.length] = '\0';
}

// The bytes that end a run of an href value copied unchanged, and a run
// of link text (a NUL ends both).
constexpr char plain_run_ends[] = {'"', ' ', end_mark, '\0'};
constexpr char link_text_run_ends[] = {'<', end_mark, '\0'};

bool ends_value(char byte)
{
	return byte == '"' || byte == '\0' || byte == end_mark;
}

} // namespace

char time_text[time_text_size];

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
	while (!ends_value(*at)) {
		if (is_blank(*at)) {
			append(href, "%20", 3);
			at++;
			continue;
		}
		size_t run = strcspn(at, plain_run_ends);
		append_run(href, at, run);
		at += run;
	}
	if (*at == end_mark)
		return at;
	if (*at == '"')
		at++;
	if (*at == '>')
		at++;
	if (*at == '\0')
		at++;
	while (*at != '\0' && *at != end_mark) {
		if (strncmp(at, "</a>", 4) == 0)
			return at + 4;
		size_t run = 1 + strcspn(at + 1, link_text_run_ends);
		append_run(label, at, run);
		at += run;
	}
	return at;
}

const char *extract_time(const char *position)
{
	if (position == nullptr || *position == end_mark)
		return nullptr;
	const char *at = position;
	while (is_blank(*at))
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
		if (!is_blank(*at))
			*kept++ = *at;
	}
	*kept = '\0';
}
