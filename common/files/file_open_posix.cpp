#include "common/files/file_open.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FILE *fail(open_failure *failure, int error, const char *refusal = nullptr)
{
	*failure = open_failure{error, refusal};
	return nullptr;
}

FILE *fail_and_close(int fd, open_failure *failure, int error, const char *refusal = nullptr)
{
	close(fd);
	return fail(failure, error, refusal);
}

// The descriptor was opened without blocking, so a FIFO or device there
// has not stalled the program. Only a regular file goes on: a folder
// keeps the system's text, anything else gets this program's. A file to
// be written is emptied only now, after the check, and blocking I/O is
// back on before the stream takes the descriptor.
FILE *regular_file_stream(int fd, const char *mode, bool empty, open_failure *failure)
{
	struct stat status;
	if (fstat(fd, &status) != 0)
		return fail_and_close(fd, failure, errno);
	if (S_ISDIR(status.st_mode))
		return fail_and_close(fd, failure, EISDIR);
	if (!S_ISREG(status.st_mode))
		return fail_and_close(fd, failure, 0, not_regular_file_text);
	if (empty && ftruncate(fd, 0) != 0)
		return fail_and_close(fd, failure, errno);
	int flags = fcntl(fd, F_GETFL);
	if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
		return fail_and_close(fd, failure, errno);
	FILE *file = fdopen(fd, mode);
	if (file == nullptr)
		return fail_and_close(fd, failure, errno);
	return file;
}

// A FIFO opened for writing without blocking and without a reader fails
// with ENXIO, as does a socket: neither is a regular file.
FILE *failed_open(open_failure *failure, int error)
{
	if (error == ENXIO)
		return fail(failure, 0, not_regular_file_text);
	return fail(failure, error);
}

} // namespace

// No O_TRUNC: the entry is checked before it is emptied. O_NOFOLLOW makes
// the open fail with ELOOP on a link, also on one that points nowhere,
// which O_CREAT would otherwise follow to create its target.
FILE *open_file_to_write(const char *name, const char *mode, open_failure *failure)
{
	int access = mode[0] != '\0' && mode[1] == '+' ? O_RDWR : O_WRONLY;
	int fd = open(name, access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
	if (fd < 0)
		return failed_open(failure, errno);
	return regular_file_stream(fd, mode, true, failure);
}

FILE *open_file_to_read(const char *name, links link_rule, open_failure *failure)
{
	int no_follow = link_rule == links::refused ? O_NOFOLLOW : 0;
	int fd = open(name, O_RDONLY | no_follow | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0) {
		int error = errno;
		struct stat target;
		if (error == ELOOP && no_follow != 0 && stat(name, &target) != 0 && errno == ENOENT)
			error = ENOENT;
		return failed_open(failure, error);
	}
	return regular_file_stream(fd, "r", false, failure);
}
