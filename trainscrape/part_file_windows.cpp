#include "trainscrape/part_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

void remove_file_entry(const char *name)
{
	_unlink(name);
}

// _O_EXCL makes the open fail on any entry of that name; _O_TEXT keeps
// the line end translation of text files.
FILE *create_new_text_file(const char *name)
{
	int fd = _open(name, _O_RDWR | _O_CREAT | _O_EXCL | _O_TEXT | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
	if (fd < 0)
		return nullptr;
	FILE *file = _fdopen(fd, "w+");
	if (file == nullptr) {
		int error = errno;
		_close(fd);
		_unlink(name);
		errno = error;
	}
	return file;
}

// The C library's rename never replaces an entry; one that stands at
// `to` (a link that points nowhere) is removed first. A folder there
// cannot be removed this way, and the first failure is what is reported.
int move_over(const char *from, const char *to)
{
	if (rename(from, to) == 0)
		return 1;
	int error = errno;
	if ((error == EEXIST || error == EACCES) && _unlink(to) == 0)
		return rename(from, to) == 0;
	errno = error;
	return 0;
}
