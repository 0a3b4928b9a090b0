#include "net/reply_text.h"

#include <cassert>
#include <cstring>

namespace {

void append_text(text_writer *writer, const char *bytes, size_t count)
{
	while (count > 0) {
		if (writer->used == sizeof writer->buffer)
			flush_text(writer);
		size_t room = sizeof writer->buffer - writer->used;
		size_t taken = count < room ? count : room;
		memcpy(writer->buffer + writer->used, bytes, taken);
		writer->used += taken;
		bytes += taken;
		count -= taken;
	}
}

// The last line feed in the `count` bytes at `bytes`, or null. Lines are
// short next to a receive, so the search from the end stops soon.
const char *last_line_feed(const char *bytes, size_t count)
{
	while (count > 0) {
		if (bytes[--count] == '\n')
			return bytes + count;
	}
	return nullptr;
}

// Moves the piece on by the `count` bytes at `bytes`, which hold no NUL.
void pass_piece_bytes(text_writer *writer, const char *bytes, size_t count)
{
	const char *feed = last_line_feed(bytes, count);
	size_t in_line = feed != nullptr ? static_cast<size_t>(bytes + count - feed - 1)
					 : writer->piece_used + count;
	writer->piece_used = in_line % reply_piece_size;
}

// Keeps the bytes up to the next NUL, and steps over the NUL.
const char *keep_up_to_nul(text_writer *writer, const char *from, const char *end)
{
	size_t count = static_cast<size_t>(end - from);
	const char *nul = static_cast<const char *>(memchr(from, '\0', count));
	size_t kept = nul != nullptr ? static_cast<size_t>(nul - from) : count;
	append_text(writer, from, kept);
	pass_piece_bytes(writer, from, kept);
	if (nul == nullptr)
		return end;
	writer->piece_used++;
	writer->cut = writer->piece_used < reply_piece_size;
	if (!writer->cut)
		writer->piece_used = 0;
	return nul + 1;
}

// Drops the bytes after a NUL up to the end of its piece: its line feed,
// or the piece's full length, whichever comes first.
const char *drop_rest_of_piece(text_writer *writer, const char *from, const char *end)
{
	size_t left = reply_piece_size - writer->piece_used;
	size_t count = static_cast<size_t>(end - from);
	size_t span = count < left ? count : left;
	const char *feed = static_cast<const char *>(memchr(from, '\n', span));
	if (feed != nullptr) {
		writer->piece_used = 0;
		writer->cut = false;
		return feed + 1;
	}
	writer->piece_used += span;
	if (writer->piece_used == reply_piece_size) {
		writer->piece_used = 0;
		writer->cut = false;
	}
	return from + span;
}

} // namespace

bool text_writer_invariants_hold(const text_writer &writer)
{
	return writer.file != nullptr && writer.used <= sizeof writer.buffer && writer.piece_used < reply_piece_size;
}

void start_text_writer(text_writer *writer, FILE *file)
{
	writer->file = file;
	writer->used = 0;
	writer->piece_used = 0;
	writer->cut = false;
	assert(text_writer_invariants_hold(*writer));
}

char *room_for_line(text_writer *writer)
{
	assert(writer != nullptr && text_writer_invariants_hold(*writer));
	if (sizeof writer->buffer - writer->used < reply_line_size)
		flush_text(writer);
	return writer->buffer + writer->used;
}

void keep_line_text(text_writer *writer, size_t length)
{
	assert(writer != nullptr && text_writer_invariants_hold(*writer) &&
	       writer->used + length <= sizeof writer->buffer);
	const char *line = writer->buffer + writer->used;
	const void *nul = memchr(line, '\0', length);
	if (nul != nullptr)
		length = static_cast<size_t>(static_cast<const char *>(nul) - line);
	writer->used += length;
}

void keep_block_text(text_writer *writer, const char *bytes, size_t count)
{
	assert(writer != nullptr && text_writer_invariants_hold(*writer) && (bytes != nullptr || count == 0));
	const char *end = bytes + count;
	while (bytes < end)
		bytes = writer->cut ? drop_rest_of_piece(writer, bytes, end) : keep_up_to_nul(writer, bytes, end);
}

void flush_text(text_writer *writer)
{
	assert(writer != nullptr && text_writer_invariants_hold(*writer));
	if (writer->used > 0)
		fwrite(writer->buffer, 1, writer->used, writer->file);
	writer->used = 0;
}
