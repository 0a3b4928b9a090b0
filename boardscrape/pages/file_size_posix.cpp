/*
 * Subtracts the stream's own position from the size that fstat gives.
 */
#include "boardscrape/pages/file_size.h"

#include <sys/stat.h>
#include <sys/types.h>

int64_t regular_file_remaining(FILE *file)
{
	int descriptor = fileno(file);
	if (descriptor < 0)
		return -1;
	struct stat status {};
	if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
		return -1;
	off_t at = ftello(file);
	// A position past the end, 12 of 10 bytes, would otherwise give -2.
	if (at < 0 || at > status.st_size)
		return -1;
	return static_cast<int64_t>(status.st_size - at);
}
