// What the harnesses share: quiet standard output and inputs as files.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>
#include <vector>

struct file_closer {
	void operator()(FILE *file) const { fclose(file); }
};
using file_handle = std::unique_ptr<FILE, file_closer>;

// The parsers print schedule text on standard output: it goes nowhere,
// so that fuzzing is not slowed down by it.
inline void silence_stdout()
{
	if (freopen("/dev/null", "w", stdout) == nullptr)
		abort();
}

// The input as an open file read from its start. fmemopen reads every
// byte, NULs included, as a saved file would.
inline file_handle input_file(const uint8_t *data, size_t size)
{
	static char nothing[1];
	void *bytes = size > 0 ? const_cast<uint8_t *>(data) : static_cast<void *>(nothing);
	FILE *file = fmemopen(bytes, size, "r");
	if (file == nullptr)
		abort();
	return file_handle(file);
}

// The input in a regular file, read from its start: a saved page as the
// programs meet it, which the page buffer reads whole. One temporary file
// serves every input; it must be read before the next call.
inline FILE *input_regular_file(const uint8_t *data, size_t size)
{
	static FILE *file = tmpfile();
	if (file == nullptr || ftruncate(fileno(file), 0) != 0)
		abort();
	rewind(file);
	if (fwrite(data, 1, size, file) != size || fflush(file) != 0)
		abort();
	rewind(file);
	return file;
}

// Sets PROXY to `value`, or removes it when `value` is null. setenv keeps
// every value it was ever given, which would grow without end over
// millions of inputs: the variable is set with putenv from one buffer of
// this process instead.
inline void set_proxy(const char *value)
{
	static std::vector<char> entry;
	if (value == nullptr) {
		unsetenv("PROXY");
		return;
	}
	size_t length = strlen(value);
	if (entry.size() < length + sizeof "PROXY=") {
		// The environment points into the buffer: out with it first.
		unsetenv("PROXY");
		entry.resize(length + sizeof "PROXY=");
	}
	memcpy(entry.data(), "PROXY=", 6);
	memcpy(entry.data() + 6, value, length + 1);
	if (putenv(entry.data()) != 0)
		abort();
}

// Fails loudly: libFuzzer counts an abort as a finding and saves the
// input. The message goes where the sanitizers report, which stays open
// when the runs close the harness's own standard error (-close_fd_mask).
[[noreturn]] inline void fail_check(const char *condition, const char *file, int line)
{
	char message[512];
	snprintf(message, sizeof message, "check failed: %s (%s:%d)", condition, file, line);
	__sanitizer_report_error_summary(message);
	abort();
}

#define FUZZ_CHECK(condition)                                          \
	do {                                                           \
		if (!(condition))                                      \
			fail_check(#condition, __FILE__, __LINE__);    \
	} while (0)
