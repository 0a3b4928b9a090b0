#include "trainscrape/whole_file.h"

#include "common/files/stream_rest.h"
#include "common/reports/report.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>

// A directory opens like a file on POSIX systems but cannot be read, and
// a pipe cannot be measured: both are reported rather than taken for a
// page of some size.
char *read_whole_file(FILE *file, const char *file_name)
{
	if (getc(file) == EOF && ferror(file)) {
		report_error(file_name, errno);
		return nullptr;
	}
	long size = -1;
	if (fseek(file, 0, SEEK_END) == 0)
		size = ftell(file);
	if (size < 0) {
		report_error(file_name, errno);
		return nullptr;
	}
	rewind(file);
	// The page text takes the file's size plus 4 bytes: one read of at
	// most `size` bytes (fewer where text mode drops carriage returns)
	// leaves room for the NUL after the last byte read; the three bytes
	// beyond it are spare, zero-filled and never read. Bytes that a file
	// grows by after it was measured are not part of the page.
	size_t measured = static_cast<size_t>(size);
	stream_rest rest;
	read_stream_rest(file, measured, measured + 4, &rest);
	if (rest.outcome == rest_outcome::read_error) {
		free(rest.bytes);
		report_error(file_name, rest.error);
		return nullptr;
	}
	return rest.bytes;
}
