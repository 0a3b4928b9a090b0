// Reading the rest of a stream into one block, up to a limit.
#include "common/files/stream_rest.h"

#include "captured_output.h"
#include "temp_directory.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// What read_stream_rest gave, copied out and the block freed.
struct rest_read {
	std::string bytes;
	rest_outcome outcome;
	int error;
	bool nul_after;
};

rest_read taken(stream_rest &rest)
{
	rest_read got{std::string(rest.bytes, rest.length), rest.outcome, rest.error, rest.bytes[rest.length] == '\0'};
	free(rest.bytes);
	return got;
}

rest_read read_rest(FILE *file, size_t limit, size_t first_size, stream_rest rest = {})
{
	read_stream_rest(file, limit, first_size, &rest);
	return taken(rest);
}

struct rest_case {
	const char *what;
	size_t size;       // the stream's bytes from where it stands
	size_t limit;
	size_t first_size; // 0: the small first block of 4096 bytes
	rest_outcome outcome;
	size_t kept;
};

constexpr size_t first_block = 4096;

const rest_case cases[] = {
	{"empty", 0, 100, 0, rest_outcome::whole, 0},
	{"exactly the first block's room", first_block - 1, 1 << 20, 0, rest_outcome::whole, first_block - 1},
	{"one byte more than the first block holds", first_block, 1 << 20, 0, rest_outcome::whole, first_block},
	{"many doublings", 300000, 1 << 20, 0, rest_outcome::whole, 300000},
	{"exactly the limit", 5000, 5000, 0, rest_outcome::whole, 5000},
	{"one byte over the limit", 5001, 5000, 0, rest_outcome::over_limit, 5000},
	{"far over a small limit", 100000, 10, 0, rest_outcome::over_limit, 10},
	{"a limit of nothing", 1, 0, 0, rest_outcome::over_limit, 0},
	{"a known size in one block", 777, 777, 777 + 4, rest_outcome::whole, 777},
	{"a file grown past its known size", 800, 777, 777 + 4, rest_outcome::over_limit, 777},
};

std::string pattern_of(size_t size)
{
	std::string bytes(size, '\0');
	for (size_t i = 0; i < size; i++)
		bytes[i] = static_cast<char>(i * 7 + i / 251);
	return bytes;
}

TEST(StreamRest, ReadsToTheEndOrTheLimitWithANulAfter)
{
	for (const rest_case &c : cases) {
		SCOPED_TRACE(c.what);
		std::string bytes = pattern_of(c.size);
		FILE *file = temp_file_holding(bytes);
		ASSERT_NE(file, nullptr);
		rest_read got = read_rest(file, c.limit, c.first_size);
		fclose(file);
		EXPECT_EQ(got.outcome, c.outcome);
		EXPECT_EQ(got.bytes, bytes.substr(0, c.kept));
		EXPECT_EQ(got.error, 0);
		EXPECT_TRUE(got.nul_after);
	}
}

// From where the stream stands, after bytes the caller already holds.
TEST(StreamRest, ReadsOnAfterTheBytesHeldFromWhereTheStreamStands)
{
	std::string bytes = pattern_of(70000);
	FILE *file = temp_file_holding("skipped" + bytes.substr(100));
	ASSERT_NE(file, nullptr);
	fseek(file, 7, SEEK_SET);
	for (size_t first_size : {size_t{0}, size_t{101}, size_t{1 << 20}}) {
		SCOPED_TRACE(first_size);
		fseek(file, 7, SEEK_SET);
		char *held = static_cast<char *>(malloc(101));
		memcpy(held, bytes.data(), 100);
		rest_read got = read_rest(file, 1 << 20, first_size, stream_rest{held, 100});
		EXPECT_EQ(got.outcome, rest_outcome::whole);
		EXPECT_EQ(got.bytes, bytes);
	}
	fclose(file);
}

// A stream that fails its first read: a folder where it opens as a file,
// else a file whose descriptor was closed beneath it.
FILE *failing_stream()
{
#ifdef _WIN32
	FILE *file = fopen("file", "wb+");
	if (file != nullptr)
		_close(_fileno(file));
	return file;
#else
	return fopen(".", "r");
#endif
}

TEST_F(in_temp_directory, StreamRestGivesAReadErrorWithItsErrno)
{
	FILE *file = failing_stream();
	ASSERT_NE(file, nullptr);
	rest_read got = read_rest(file, 1000, 0);
	fclose(file);
	EXPECT_EQ(got.outcome, rest_outcome::read_error);
	EXPECT_NE(got.error, 0);
	EXPECT_EQ(got.bytes, "");
	EXPECT_TRUE(got.nul_after);
}

// In text mode the bytes are those the stream gives: under Windows a
// carriage return before a line feed is dropped.
TEST_F(in_temp_directory, StreamRestTakesTextModeAsTheStreamGivesIt)
{
	FILE *written = fopen("lines", "wb");
	ASSERT_NE(written, nullptr);
	fputs("a\r\nb\r\n", written);
	fclose(written);
	FILE *file = fopen("lines", "r");
	ASSERT_NE(file, nullptr);
	rest_read got = read_rest(file, 1000, 0);
	fclose(file);
	EXPECT_EQ(got.outcome, rest_outcome::whole);
#ifdef _WIN32
	EXPECT_EQ(got.bytes, "a\nb\n");
#else
	EXPECT_EQ(got.bytes, "a\r\nb\r\n");
#endif
}

#ifndef _WIN32
// A pipe gives its bytes in pieces; the reader waits for its end.
TEST(StreamRest, ReadsAPipeToItsEnd)
{
	int ends[2];
	ASSERT_EQ(pipe(ends), 0);
	std::string bytes = pattern_of(200000);
	std::thread writer([&] {
		for (size_t at = 0; at < bytes.size(); at += 999)
			if (write(ends[1], bytes.data() + at, std::min<size_t>(999, bytes.size() - at)) < 0)
				break;
		close(ends[1]);
	});
	FILE *file = fdopen(ends[0], "rb");
	ASSERT_NE(file, nullptr);
	rest_read got = read_rest(file, 1 << 20, 0);
	writer.join();
	fclose(file);
	EXPECT_EQ(got.outcome, rest_outcome::whole);
	EXPECT_EQ(got.bytes, bytes);
}
#endif

TEST(StreamRest, ReportsALimitInMebibytes)
{
	std::string err = stderr_of([] { report_over_limit("list.htm", 64 << 20); });
	EXPECT_EQ(err, "list.htm: larger than 64 MiB, not read\n");
}

} // namespace
