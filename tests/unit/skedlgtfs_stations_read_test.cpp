// The stations file read whole, up to its limit.
#include "skedlgtfs/feed_input.h"

#include "captured_output.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The assertion returns from this function alone, so the calling test goes on after a failed open.
// Binary mode keeps the CR LF as given.
void write_file(const char *name, const std::string &bytes)
{
	FILE *file = fopen(name, "wb");
	ASSERT_NE(file, nullptr);
	fwrite(bytes.data(), 1, bytes.size(), file);
	fclose(file);
}

TEST_F(in_temp_directory, StationsFileIsReadWholeUpToItsLimit)
{
	// 64 << 20 is 67108864 bytes, the 64 MiB of the message; the files of this size and of one
	// byte more pin the boundary.
	constexpr size_t limit = 64 << 20;
	// The size is passed because the text holds a NUL, at which a plain C string would end; the 1
	// taken off is the literal's own closing NUL.
	const char small_bytes[] = "stop_id,stop_name\r\nA,Aachen\0Hbf\n";
	const std::string small(small_bytes, sizeof small_bytes - 1);
	write_file("small.csv", small);
	write_file("at-limit.csv", std::string(limit, 's'));
	write_file("too-large.csv", std::string(limit + 1, 's'));
	struct stations_case {
		const char *name;
		int result;
		size_t length;
		std::string err;
	} cases[] = {
		{"small.csv", 1, small.size(), ""},
		{"at-limit.csv", 1, limit, ""},
		{"too-large.csv", 0, 0, "too-large.csv: larger than 64 MiB, not read\n"},
		{"missing.csv", 0, 0, std::string("missing.csv: ") + strerror(ENOENT) + "\n"},
	};
	for (const stations_case &c : cases) {
		SCOPED_TRACE(c.name);
		std::string text;
		// Neither expected result is 2, so a value never assigned cannot pass.
		int result = 2;
		std::string err = stderr_of([&] { result = read_stations_file(c.name, text); });
		EXPECT_EQ(result, c.result);
		EXPECT_EQ(text.size(), c.length);
		EXPECT_EQ(err, c.err);
	}
}

} // namespace
