#include "common/files/file_open.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// Windows has no text of its own for a link that is refused; this is the
// one the POSIX build prints, so that both report it alike.
constexpr char link_refusal_text[] = "Too many levels of symbolic links";

FILE *fail(open_failure *failure, int error, const char *refusal = nullptr)
{
	*failure = open_failure{error, refusal};
	return nullptr;
}

FILE *fail_and_close(int fd, open_failure *failure, int error, const char *refusal = nullptr)
{
	_close(fd);
	return fail(failure, error, refusal);
}

bool is_link(DWORD attributes)
{
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Whether what the link `name` points to can be reached. Without
// FILE_FLAG_OPEN_REPARSE_POINT CreateFile follows the link; a target
// that is gone makes it fail with "file not found" or "path not found".
bool link_points_nowhere(const char *name)
{
	HANDLE target = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
				    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
	if (target != INVALID_HANDLE_VALUE) {
		CloseHandle(target);
		return false;
	}
	DWORD error = GetLastError();
	return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Only a file on a disk goes on: a console, a pipe or a serial port that
// the name reached is refused. A file to be written is emptied only now,
// after the check.
FILE *regular_file_stream(int fd, const char *mode, bool empty, open_failure *failure)
{
	HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
	if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
		return fail_and_close(fd, failure, 0, not_regular_file_text);
	if (empty && _chsize(fd, 0) != 0)
		return fail_and_close(fd, failure, errno);
	FILE *file = _fdopen(fd, mode);
	if (file == nullptr)
		return fail_and_close(fd, failure, errno);
	return file;
}

} // namespace

// A link (a reparse point: symbolic link or junction) at the name is
// refused before the open, which would follow it. A folder there makes
// _open fail with EACCES, as fopen does. No _O_TRUNC: the entry is
// checked before it is emptied.
FILE *open_file_to_write(const char *name, const char *mode, open_failure *failure)
{
	if (is_link(GetFileAttributesA(name)))
		return fail(failure, 0, link_refusal_text);
	int access = mode[0] != '\0' && mode[1] == '+' ? _O_RDWR : _O_WRONLY;
	int fd = _open(name, access | _O_CREAT | _O_TEXT | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
	if (fd < 0)
		return fail(failure, errno);
	return regular_file_stream(fd, mode, true, failure);
}

FILE *open_file_to_read(const char *name, links link_rule, open_failure *failure)
{
	if (link_rule == links::refused && is_link(GetFileAttributesA(name)))
		return link_points_nowhere(name) ? fail(failure, ENOENT) : fail(failure, 0, link_refusal_text);
	int fd = _open(name, _O_RDONLY | _O_TEXT | _O_NOINHERIT);
	if (fd < 0)
		return fail(failure, errno);
	return regular_file_stream(fd, "r", false, failure);
}
