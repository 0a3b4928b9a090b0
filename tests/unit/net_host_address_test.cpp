// Host names: numbers read as the socket library reads them, anything
// else looked up by name. Each unknown name costs the resolver's time to
// say no, so these cases have a binary of their own, whose limit counts
// the lookups.
#include "net/host_address.h"
#include "net/startup.h"

#include "captured_output.h"
#include "net_test_platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct host_case {
	const char *host;
	bool found;
	unsigned char address[4];
};

} // namespace

TEST(net_host_address, ReadsNumbersOrLooksTheNameUp)
{
	const host_case cases[] = {
		{"10.0.0.1", true, {10, 0, 0, 1}},
		{"300.1.1.1", true, {44, 1, 1, 1}},
		{"-1.2.3.4", true, {255, 2, 3, 4}},
		{"1.2.3.4.5", true, {1, 2, 3, 4}},
		{"4294967297.0.0.1", true, {1, 0, 0, 1}},
		{"localhost", true, {127, 0, 0, 1}},
		// A letter second: looked up by name, even after a digit.
		{"1a.example", false, {}},
		// Any other second character: read as numbers, never looked up.
		{"s1.example", false, {}},
		{"s1.2.3.4", false, {}},
		{" 1.2.3.4", true, {1, 2, 3, 4}},
		{"9-1.2.3", false, {}},
		{"10.0.0", false, {}},
		{"1.2..3", false, {}},
		{"a", false, {}},
		{"", false, {}},
		{"no-such-host.invalid", false, {}},
	};
	// Name lookups need the socket library (Windows Sockets must be started).
	ASSERT_EQ(net_startup(), 1);
	for (const host_case &c : cases) {
		SCOPED_TRACE(c.host);
		unsigned char address[4] = {};
		int found = 0;
		std::string err = stderr_of([&] { found = read_host_address(c.host, address); });
		ASSERT_EQ(found, c.found ? 1 : 0);
		if (c.found) {
			EXPECT_EQ(err, "");
			EXPECT_EQ(memcmp(address, c.address, 4), 0);
		} else {
			EXPECT_EQ(err, "cannot find host '" + std::string(c.host) + "' in database\n");
		}
	}
}

// A digit first and a letter second: the host is looked up by name, not
// read as numbers (which would stop at the letter and fail).
TEST(net_host_address, LooksUpANameWithADigitFirstAndALetterSecond)
{
	std::string why;
	std::string host = digit_letter_loopback_name(&why);
	if (host.empty())
		GTEST_SKIP() << why;
	ASSERT_EQ(net_startup(), 1);
	unsigned char address[4] = {};
	std::string err;
	int found = 0;
	err = stderr_of([&] { found = read_host_address(host.c_str(), address); });
	ASSERT_EQ(found, 1) << err;
	const unsigned char loopback[4] = {127, 0, 0, 1};
	EXPECT_EQ(memcmp(address, loopback, 4), 0);
}
