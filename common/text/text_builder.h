// A text built piece by piece in a caller's fixed-size buffer. The text
// is always NUL-terminated and never runs past the buffer: once a piece
// does not fit, the text is cut there and nothing more is written.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

struct text_builder {
	char *buffer;
	size_t size;   // of the buffer, with room for the NUL
	size_t length; // of the text built so far
	bool cut;      // a piece did not fit; the text ends where it was cut
};

// An empty text in `buffer` of `size` bytes. A buffer of no bytes is cut
// from the start and never written.
inline text_builder start_text(char *buffer, size_t size)
{
	if (size > 0)
		buffer[0] = '\0';
	return text_builder{buffer, size, 0, size == 0};
}

// Appends `piece` whole, or cuts the text when it does not fit whole.
inline void append_whole(text_builder &text, std::string_view piece)
{
	if (text.cut || text.length + piece.size() >= text.size) {
		text.cut = true;
		return;
	}
	memcpy(text.buffer + text.length, piece.data(), piece.size());
	text.length += piece.size();
	text.buffer[text.length] = '\0';
}

// Appends as much of `run` as fits and cuts the text there: the same as
// appending its bytes one by one, with one copy.
inline void append_run(text_builder &text, std::string_view run)
{
	if (text.cut)
		return;
	size_t count = run.size();
	size_t room = text.size - 1 - text.length;
	if (count > room) {
		count = room;
		text.cut = true;
	}
	memcpy(text.buffer + text.length, run.data(), count);
	text.length += count;
	text.buffer[text.length] = '\0';
}
