#include "temp_file.h"

#include <windows.h>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

// Names made of the process id and a count are this process's own; the
// file is created only if it does not exist yet, and is deleted on close.
FILE *open_temp_file()
{
	static unsigned count;
	char directory[MAX_PATH];
	DWORD length = GetTempPathA(sizeof directory, directory);
	if (length == 0 || length >= sizeof directory)
		return nullptr;
	for (int attempt = 0; attempt < 100; attempt++) {
		char name[MAX_PATH + 64];
		snprintf(name, sizeof name, "%sscrapers-test-%lu-%u.tmp", directory,
			 static_cast<unsigned long>(GetCurrentProcessId()), count++);
		int fd = _open(name, _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
			       _S_IREAD | _S_IWRITE);
		if (fd >= 0) {
			FILE *file = _fdopen(fd, "w+b");
			if (file == nullptr)
				_close(fd);
			return file;
		}
		if (errno != EEXIST)
			return nullptr;
	}
	return nullptr;
}
