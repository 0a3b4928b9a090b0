#include "trainscrape/whole_file.h"

#include "common/memory/alloc.h"
#include "common/reports/report.h"

#include <cerrno>
#include <cstddef>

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
	// The page text takes the file's size plus 4 bytes. fread gives at
	// most `size` bytes (fewer where text mode drops carriage returns),
	// so the NUL after the last byte read always fits; the three bytes
	// beyond it are spare, zero-filled and never read.
	char *text = static_cast<char *>(alloc_or_exit(static_cast<size_t>(size) + 4));
	size_t length = fread(text, 1, static_cast<size_t>(size), file);
	text[length] = '\0';
	return text;
}
