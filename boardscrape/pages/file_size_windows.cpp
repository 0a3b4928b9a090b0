/*
 * Subtracts the stream's position from the descriptor's size, both taken as 64-bit values.
 */
#include "boardscrape/pages/file_size.h"

#include <sys/stat.h>
#include <sys/types.h>

int64_t regular_file_remaining(FILE *file)
{
	int descriptor = _fileno(file);
	if (descriptor < 0)
		return -1;
	struct _stat64 status {};
	if (_fstat64(descriptor, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG)
		return -1;
	// Plain ftell returns a long, 32 bits on Windows, too small past 2 GiB.
	int64_t at = _ftelli64(file);
	if (at < 0 || at > status.st_size)
		return -1;
	return static_cast<int64_t>(status.st_size) - at;
}
