/*
 * Checks how a URL is split into scheme, host, port and path, and how PROXY changes where a
 * connection goes. The parse tests mostly start from a record filled by an earlier download, so
 * that fields left alone can be told from fields written. The endpoint tests parse one target in
 * their fixture and compare the chosen host and port, along with what was printed.
 */
#include "net/url.h"

#include "captured_output.h"
#include "net_test_platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A record that already holds an earlier download, so that what a parse
// leaves alone can be seen.
url_record earlier_record()
{
	url_record record{};
	strcpy(record.scheme, "old");
	strcpy(record.host, "previous");
	strcpy(record.path, "/old/path");
	record.port = 1234;
	return record;
}

// What the record must hold after a parse over earlier_record. Only the host can keep its old
// value: "/a/b" leaves "previous" but still turns port 1234 into 80 and replaces the path.
struct url_case {
	const char *after_scheme; // the text after "http:"
	const char *host;         // null: the host stays as it was
	int32_t port;
	const char *path;
};

// A port that reads as 0, whether written "0" or "abc", becomes 80, while "12x" gives the 12
// before the letter. Only a slash begins the path, so "?x=1" stays in the host when no colon comes
// first, and is dropped with the port text when one does.
constexpr url_case url_cases[] = {
	{"//server/a/b.html?x=1#top", "server", 80, "/a/b.html?x=1#top"},
	{"//server:81/a", "server", 81, "/a"},
	{"//server:81", "server", 81, ""},
	{"//server:65535/a", "server", 65535, "/a"},
	{"//server", "server", 80, ""},
	{"//server:0/a", "server", 80, "/a"},
	{"//server:abc/a", "server", 80, "/a"},
	{"//server:12x/a", "server", 12, "/a"},
	{"//10.1.2.3/a", "10.1.2.3", 80, "/a"},
	{"//server?x=1", "server?x=1", 80, ""},
	{"//server:81?x=1", "server", 81, ""},
	{"/a/b", nullptr, 80, "/a/b"},
	{"", nullptr, 80, ""},
	// The port is read as atoi reads it, without overflowing.
	{"//server: +81/a", "server", 81, "/a"},
	{"//server:-5/a", "server", -5, "/a"},
	{"//server:99999999999999999999/a", "server", INT32_MAX, "/a"},
	{"//:81/a", "", 81, "/a"},
	{"///a", "", 80, "/a"},
};

TEST(net_parse_url, SplitsTheTextAfterTheScheme)
{
	for (const url_case &c : url_cases) {
		SCOPED_TRACE(c.after_scheme);
		url_record record = earlier_record();
		std::string url = std::string("http:") + c.after_scheme;
		ASSERT_EQ(parse_url(&record, url.c_str()), 1);
		EXPECT_STREQ(record.scheme, "http");
		EXPECT_STREQ(record.host, c.host ? c.host : "previous");
		EXPECT_EQ(record.port, c.port);
		EXPECT_STREQ(record.path, c.path);
	}
}

TEST(net_parse_url, RefusesOtherSchemesAndLeavesTheRecordAlone)
{
	// One character more than the 127 that the next test shows to fit.
	const std::string host_too_long = "http://" + std::string(128, 'h') + "/a";
	const char *refused[] = {
		"https://server/a", "HTTP://server/a", " http://server/a", "ftp://server/a",
		"http", "", "http//server/a", host_too_long.c_str(),
	};
	for (const char *url : refused) {
		SCOPED_TRACE(url);
		url_record before = earlier_record();
		url_record record = before;
		EXPECT_EQ(parse_url(&record, url), 0);
		// Comparing the whole record shows a field written before the refusal, even though the
		// result is 0.
		EXPECT_EQ(memcmp(&record, &before, sizeof record), 0);
	}
}

// The port and path that follow must not count towards the host's limit.
TEST(net_parse_url, TakesTheLongestHostThatFits)
{
	const std::string host(127, 'h');
	url_record record{};
	ASSERT_EQ(parse_url(&record, ("http://" + host + ":81/a").c_str()), 1);
	EXPECT_EQ(record.host, host);
	EXPECT_EQ(record.port, 81);
}

TEST(net_parse_url, CutsALongPathAndClearsTheRestOfTheField)
{
	url_record record{};
	const std::string path = "/" + std::string(2000, 'p');
	ASSERT_EQ(parse_url(&record, ("http://server" + path).c_str()), 1);
	// Of the 2001 characters, the slash and 1022 more are kept.
	EXPECT_EQ(std::string(record.path), path.substr(0, 1023));

	// The same record is used again, so any 'p' left over from the long path would show up in the
	// loop below.
	ASSERT_EQ(parse_url(&record, "http://server/short"), 1);
	EXPECT_STREQ(record.path, "/short");
	for (size_t i = strlen("/short"); i < sizeof record.path; i++)
		ASSERT_EQ(record.path[i], '\0') << "byte " << i;
}

// The environment belongs to the whole process, so PROXY is removed both before and after each
// test, lest one test's proxy reach the next.
class net_select_endpoint : public testing::Test {
protected:
	void SetUp() override
	{
		set_proxy_variable(nullptr);
		ASSERT_EQ(parse_url(&target, "http://pages.example:81/train?id=5"), 1);
	}
	void TearDown() override { set_proxy_variable(nullptr); }

	url_record target{};
};

TEST_F(net_select_endpoint, GoesToThePageWithoutProxy)
{
	url_record endpoint{};
	int result = 0;
	EXPECT_EQ(stdout_of([&] { result = select_endpoint(&target, &endpoint); }), "");
	EXPECT_EQ(result, 1);
	EXPECT_STREQ(endpoint.host, "pages.example");
	EXPECT_EQ(endpoint.port, 81);
}

// For a result of 0 the host and port are not compared; null and 0 only fill the row.
struct proxy_case {
	const char *value;
	int result;
	const char *host; // where the connection goes when result is 1
	int32_t port;
};

// "http:" parses but names no host, so the connection keeps the target's host while the port
// becomes 80 and not the target's 81. A value without the "http:" scheme is refused.
constexpr proxy_case proxy_cases[] = {
	{"http://proxy.example:3128/ignored/path", 1, "proxy.example", 3128},
	{"http://proxy.example", 1, "proxy.example", 80},
	{"http://proxy.example:65535", 1, "proxy.example", 65535},
	{"http:", 1, "pages.example", 80},
	{"", 0, nullptr, 0},
	{"ftp://proxy.example:21/", 0, nullptr, 0},
	{"proxy.example:3128", 0, nullptr, 0},
};

// All rows run in one process, so a PROXY value remembered from an earlier row would make a later
// one fail.
TEST_F(net_select_endpoint, ParsesProxyAfreshEveryTime)
{
	for (const proxy_case &c : proxy_cases) {
		SCOPED_TRACE(std::string("PROXY='") + c.value + "'");
		set_proxy_variable(c.value);
		if (c.value[0] == '\0' && !empty_variable_can_be_set()) {
			// Windows: the variable is gone rather than empty, so this
			// case is left to the end-to-end tests (test_proxy_variable).
			EXPECT_EQ(getenv("PROXY"), nullptr);
			continue;
		}
		ASSERT_STREQ(getenv("PROXY"), c.value);
		url_record endpoint{};
		int result = 0;
		std::string out = stdout_of([&] { result = select_endpoint(&target, &endpoint); });
		ASSERT_EQ(result, c.result);
		if (result == 1) {
			EXPECT_EQ(out, "");
			EXPECT_STREQ(endpoint.host, c.host);
			EXPECT_EQ(endpoint.port, c.port);
		} else {
			EXPECT_EQ(out, std::string("Cannot parse proxy '") + c.value + "'\r\n");
		}
	}
}

} // namespace
