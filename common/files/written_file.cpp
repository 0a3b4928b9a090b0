/*
 * Flushes or closes a stream and turns a failure into a nonzero error number.
 */
#include "common/files/written_file.h"

#include <cerrno>
#include <cstring>

int write_error(FILE *file, int error_after_writes)
{
	// Cleared so that an older error is not reported for this flush.
	errno = 0;
	if (fflush(file) != 0)
		return errno != 0 ? errno : EIO;
	if (ferror(file))
		return error_after_writes != 0 ? error_after_writes : EIO;
	return 0;
}

int close_error(FILE *file)
{
	errno = 0;
	if (fclose(file) != 0)
		return errno != 0 ? errno : EIO;
	return 0;
}
