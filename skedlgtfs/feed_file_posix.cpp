#include "skedlgtfs/feed_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// POSIX streams never change bytes.
void use_binary_standard_input()
{
}

FILE *create_new_binary_file(const char *name)
{
	int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
	if (fd < 0)
		return nullptr;
	FILE *file = fdopen(fd, "wb");
	if (file == nullptr) {
		int error = errno;
		close(fd);
		unlink(name);
		errno = error;
	}
	return file;
}

// rename replaces the entry at `to` itself, in one step.
int replace_file(const char *from, const char *to)
{
	return rename(from, to) == 0;
}

void remove_file(const char *name)
{
	unlink(name);
}
