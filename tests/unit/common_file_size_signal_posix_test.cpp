// A write past the file size limit (ulimit -f) fails with EFBIG instead
// of ending the program: tried in a child process, whose limit is set
// low after the programs' start-up step.
#include "common/files/file_size_signal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(FileSizeSignal, AWritePastTheLimitFailsAndTheProgramGoesOn)
{
	char name[] = "/tmp/scrapers-fsize-XXXXXX";
	int fd = mkstemp(name);
	ASSERT_GE(fd, 0);
	fflush(nullptr);
	pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0) {
		ignore_file_size_signal();
		rlimit limit{1024, 1024};
		if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
			_exit(3);
		std::string bytes(4096, 'x');
		ssize_t written = write(fd, bytes.data(), bytes.size());
		// The bytes up to the limit are written; the next write fails.
		if (written > 0 && written < 4096)
			written = write(fd, bytes.data(), bytes.size());
		_exit(written < 0 && errno == EFBIG ? 0 : 2);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	close(fd);
	unlink(name);
	ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
	EXPECT_EQ(WEXITSTATUS(status), 0);
}
