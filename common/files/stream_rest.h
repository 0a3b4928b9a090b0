// Reading a stream from where it stands to its end, into one block of
// memory, with a size limit that the caller chooses.
#pragma once
#include <cstddef>
#include <cstdio>

enum class rest_outcome {
	whole,      // every byte up to the end was read
	over_limit, // the stream holds more than the limit: the first `limit` bytes were read
	read_error, // reading failed: `error` holds its errno; the bytes before it were read
};

// What read_stream_rest gives: `bytes`, taken with alloc_or_exit and owned
// by the caller (free), holds `length` bytes and a NUL byte after them,
// and is never null once read. `error` is 0 unless the outcome is a read
// error.
struct stream_rest {
	char *bytes = nullptr;
	size_t length = 0;
	rest_outcome outcome = rest_outcome::whole;
	int error = 0;
};

// Reads `file` from where it stands to its end, at most `limit` bytes,
// after the `rest->length` bytes that `rest->bytes` already holds (none
// when it is null; otherwise a block of alloc_or_exit of `length` + 1
// bytes at least, which is taken over). The block starts at `first_size`
// bytes (a small block when it is 0; at least the bytes held and their
// NUL) and doubles as it fills, up to what the limit needs, so a stream
// whose size is known is read into one block of `first_size` when that
// is its size plus 1 or more. A stream of exactly `limit` bytes is whole;
// of more, over the limit, with its first `limit` bytes kept.
void read_stream_rest(FILE *file, size_t limit, size_t first_size, stream_rest *rest);

// "NAME: larger than N MiB, not read" and a line end on standard error,
// N being `limit` in MiB, rounded down.
void report_over_limit(const char *name, size_t limit);
