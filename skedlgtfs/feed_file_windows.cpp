#include "skedlgtfs/feed_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The C library's error number for a failed file call of the system.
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
	case ERROR_DISK_FULL:
	case ERROR_HANDLE_DISK_FULL:
		return ENOSPC;
	default:
		return EACCES;
	}
}

} // namespace

void use_binary_standard_input()
{
	_setmode(_fileno(stdin), _O_BINARY);
}

// CREATE_NEW makes the open fail on any entry of that name.
FILE *create_new_binary_file(const char *name)
{
	HANDLE handle = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (handle == INVALID_HANDLE_VALUE) {
		errno = error_number(GetLastError());
		return nullptr;
	}
	int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
	if (fd < 0) {
		CloseHandle(handle);
		DeleteFileA(name);
		errno = EMFILE;
		return nullptr;
	}
	FILE *file = _fdopen(fd, "wb");
	if (file == nullptr) {
		int error = errno;
		_close(fd);
		DeleteFileA(name);
		errno = error;
	}
	return file;
}

// MoveFileEx replaces a file at `to` in one step, where the C library's
// rename refuses to.
int replace_file(const char *from, const char *to)
{
	if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING))
		return 1;
	errno = error_number(GetLastError());
	return 0;
}

void remove_file(const char *name)
{
	DeleteFileA(name);
}
