/*
 * Makes, removes and renames directory entries with POSIX calls that act on a link itself, not its
 * target.
 */
#include "common/files/part_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void remove_file_entry(const char *name)
{
	unlink(name);
}

namespace {

FILE *create_new_file(const char *name, const char *mode)
{
	// O_EXCL fails with EEXIST when the name is taken, so past this point the file is newly made.
	int fd = open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
	if (fd < 0)
		return nullptr;
	FILE *file = fdopen(fd, mode);
	if (file == nullptr) {
		// close and unlink may change errno, so fdopen's error is kept for the caller.
		int error = errno;
		close(fd);
		unlink(name);
		errno = error;
	}
	return file;
}

} // namespace

FILE *create_new_text_file(const char *name)
{
	return create_new_file(name, "w+");
}

FILE *create_new_binary_file(const char *name)
{
	return create_new_file(name, "w+b");
}

// rename replaces the entry at `to` itself, a link included.
bool move_over(const char *from, const char *to)
{
	return rename(from, to) == 0;
}
