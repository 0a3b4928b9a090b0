// The signal that a write past the file size limit (ulimit -f) raises on
// POSIX systems ends a program by default, losing what its streams still
// held. Both programs ignore it from the start, so that such a write
// fails with EFBIG ("File too large") and is reported like any failed
// write, and the run goes on. One source file per platform.
#pragma once

void ignore_file_size_signal();
