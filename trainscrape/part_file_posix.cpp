/*
 * Makes, removes and renames a download's directory entries with POSIX calls.
 */
#include "trainscrape/part_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void remove_file_entry(const char *name)
{
	unlink(name);
}

FILE *create_new_text_file(const char *name)
{
	int fd = open(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
	if (fd < 0)
		return nullptr;
	FILE *file = fdopen(fd, "w+");
	if (file == nullptr) {
		// close and unlink may change errno, so the error of fdopen is put back for the caller.
		int error = errno;
		close(fd);
		unlink(name);
		errno = error;
	}
	return file;
}

// rename replaces the entry at `to` itself, a link included.
int move_over(const char *from, const char *to)
{
	return rename(from, to) == 0;
}
