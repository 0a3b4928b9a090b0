// Whether the bytes written to a file through the standard library reached
// the system. A write that fails while the stream's buffer is emptied shows
// only in the stream's error flag; the error number it set may be replaced
// by later calls, so the writer hands on errno as it stood right after its
// writes, having cleared it before them.
#pragma once
#include <cstdio>

// Flushes `file`. 0 when every byte written to it reached the system;
// otherwise the error number of the write that failed: that of the flush
// when the flush fails, else `error_after_writes` (EIO when that is 0).
int write_error(FILE *file, int error_after_writes);

// Closes `file`: 0, or the error number of the failed close.
int close_error(FILE *file);
