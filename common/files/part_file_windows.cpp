#include "common/files/part_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The C library's error number for a failed CreateFile, as _open gives it.
int error_number(DWORD error)
{
	switch (error) {
	case ERROR_FILE_EXISTS:
	case ERROR_ALREADY_EXISTS:
		return EEXIST;
	case ERROR_FILE_NOT_FOUND:
	case ERROR_PATH_NOT_FOUND:
	case ERROR_INVALID_NAME:
		return ENOENT;
	case ERROR_TOO_MANY_OPEN_FILES:
		return EMFILE;
	default:
		return EACCES;
	}
}

// CREATE_NEW makes the open fail on any entry of that name; `fd_mode`
// is _O_TEXT for the line end translation of text files, or _O_BINARY.
// FILE_SHARE_DELETE lets move_over give the file its cache name while it
// is still open, so that it is read back through this handle.
FILE *create_new_file(const char *name, int fd_mode, const char *mode)
{
	HANDLE handle = CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
				    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
				    FILE_ATTRIBUTE_NORMAL, nullptr);
	if (handle == INVALID_HANDLE_VALUE) {
		errno = error_number(GetLastError());
		return nullptr;
	}
	int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), fd_mode);
	if (fd < 0) {
		CloseHandle(handle);
		_unlink(name);
		errno = EMFILE;
		return nullptr;
	}
	FILE *file = _fdopen(fd, mode);
	if (file == nullptr) {
		int error = errno;
		_close(fd);
		_unlink(name);
		errno = error;
	}
	return file;
}

} // namespace

void remove_file_entry(const char *name)
{
	_unlink(name);
}

FILE *create_new_text_file(const char *name)
{
	return create_new_file(name, _O_TEXT, "w+");
}

FILE *create_new_binary_file(const char *name)
{
	return create_new_file(name, _O_BINARY, "w+b");
}

// MoveFileEx replaces a file at `to` in one step. Where it cannot, the C
// library's rename, which never replaces an entry, is tried; an entry
// that stands at `to` (a link that points nowhere) is removed first. A
// folder there cannot be removed this way, and rename's first failure is
// what is reported.
bool move_over(const char *from, const char *to)
{
	if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING))
		return true;
	if (rename(from, to) == 0)
		return true;
	int error = errno;
	if ((error == EEXIST || error == EACCES) && _unlink(to) == 0)
		return rename(from, to) == 0;
	errno = error;
	return false;
}
