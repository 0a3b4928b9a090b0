// The reply's lines on their way to the file, gathered into large
// writes: a library call for each line, each taking the stream's lock and
// writing in blocks of the stream's small buffer, would cost more than
// receiving them. Each line is written as the "%s" of its bytes would be:
// up to its first NUL, its carriage return and line feed included. A line
// longer than the reply line buffer is handed over in pieces of that
// buffer's length less its NUL, and each piece is cut at its own first
// NUL; the header lines come through that buffer, and the body is taken
// a whole receive at a time and cut the same way.
#pragma once
#include <cstddef>
#include <cstdio>

// Holds a line of the reply with its line feed and the NUL after it.
constexpr size_t reply_line_size = 4096;
// The longest piece of a line: the buffer less the NUL.
constexpr size_t reply_piece_size = reply_line_size - 1;

constexpr size_t text_writer_size = 32 * 1024;

struct text_writer {
	FILE *file;
	size_t used;       // bytes of buffer waiting to be written
	size_t piece_used; // bytes of the current piece taken so far (below reply_piece_size)
	bool cut;          // a NUL has ended what is kept of the current piece
	char buffer[text_writer_size];
};

// True when `writer` has a file, holds no more than its buffer, and is
// inside a piece of at most reply_piece_size bytes. Each entry below
// asserts it.
bool text_writer_invariants_hold(const text_writer &writer);

// Starts gathering for `file`, at the start of a line.
void start_text_writer(text_writer *writer, FILE *file);

// Room for the next line piece, reply_line_size bytes with its NUL, at
// the buffer's free end.
char *room_for_line(text_writer *writer);

// Keeps the piece of `length` bytes that was read into the room: its
// bytes up to its first NUL. keep_block_text may take over after a piece
// that ended a line, never within one.
void keep_line_text(text_writer *writer, size_t length);

// Keeps the text of the next `count` reply bytes at `bytes`, which may
// begin or end anywhere in a line: what keep_line_text would keep of the
// same bytes handed over as pieces.
void keep_block_text(text_writer *writer, const char *bytes, size_t count);

// Writes what is gathered.
void flush_text(text_writer *writer);
