/*
 * Runs fetch_page against servers on the loopback address and checks what each party saw: the
 * request that reached the server, the text added to the caller's file, the lines on both output
 * streams and the reply_ending record. A test scripts the reply as chunks with a gap between them,
 * fetches through the fixture, which captures the output, and then compares. The proxy variable
 * and target_record outlive a single fetch, so the fixture resets the first and some tests look
 * into the second.
 */
#include "net/connection.h"
#include "net/fetch.h"
#include "net/url.h"

#include "captured_output.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "temp_file.h"

#include "scoped_seam.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// What one fetch returned, with everything it printed on standard output and standard error
// meanwhile.
struct fetch_run {
	fetch_outcome result;
	std::string out;
	std::string err;
};

// Gives each test an open temporary file and no proxy, and clears the proxy again afterwards so
// that a test which sets one does not redirect the next.
class net_fetch_page : public testing::Test {
protected:
	void SetUp() override
	{
		// A proxy taken from the environment would receive the requests meant for the loopback
		// server.
		set_proxy_variable(nullptr);
		file = open_temp_file();
		// A fatal failure here skips the test body but not TearDown, which therefore checks the
		// file for null.
		ASSERT_NE(file, nullptr);
	}

	void TearDown() override
	{
		if (file)
			fclose(file);
		set_proxy_variable(nullptr);
	}

	scoped_seam<int> wait{receive_timeout_ms, loopback_receive_timeout_ms};

	// Fetches into the fixture's file. A null ending means that the test does not ask how the
	// reply ended.
	fetch_run fetch(const std::string &url, reply_ending *ending = nullptr)
	{
		fetch_outcome result = fetch_outcome::no_request;
		captured_output printed = output_of([&] { result = fetch_page(file, url.c_str(), ending); });
		return {result, printed.out, printed.err};
	}

	std::string written() { return temp_file_text(file); }

	FILE *file = nullptr;
};

std::string local_url(int port, const std::string &path)
{
	return "http://127.0.0.1:" + std::to_string(port) + path;
}

// Cuts text into pieces of size bytes, the last one shorter if need be: 7 bytes by 3 give 3, 3 and
// 1. Empty text gives no piece. The size must not be 0, or the loop would not advance.
std::vector<std::string> in_chunks_of(const std::string &text, size_t size)
{
	std::vector<std::string> chunks;
	for (size_t at = 0; at < text.size(); at += size)
		chunks.push_back(text.substr(at, size));
	return chunks;
}

// One scripted reply, sent with gap_ms between its chunks, and the whole content expected in the
// file.
struct page_case {
	const char *name;
	std::vector<std::string> reply;
	int gap_ms;
	std::string file;
};

TEST_F(net_fetch_page, WritesEveryLineAfterTheStatusLine)
{
	// A line is written up to its first NUL, which costs it its line end too: "a\0b\r\n" leaves
	// just "a", so the following line joins it as "anext\r\n". A reply that stops inside the
	// status line leaves the file empty.
	const page_case cases[] = {
		{"error status with body",
		 {"HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n<h1>Not here</h1>\r\n"}, 0,
		 "Content-Type: text/html\r\n\r\n<h1>Not here</h1>\r\n"},
		{"status line only", {"HTTP/1.0 200 OK\r\n"}, 0, ""},
		{"ends before the first line feed", {"HTTP/1.0 200"}, 0, ""},
		{"last line without line feed", {"HTTP/1.0 200 OK\r\nline\r\ntail"}, 0, "line\r\ntail"},
		{"one line without line feed", {"HTTP/1.0 200 OK\r\n", "one\0line"s}, 10, "one"},
		{"NUL inside a line", {"HTTP/1.0 200 OK\r\na\0b\r\nnext\r\n"s}, 0, "anext\r\n"},
		{"tiny receives", in_chunks_of("HTTP/1.0 200 OK\r\nX: 1\r\n\r\nbody\r\n", 3), 2,
		 "X: 1\r\n\r\nbody\r\n"},
		{"closed at once", {}, 0, ""},
	};
	for (const page_case &c : cases) {
		SCOPED_TRACE(c.name);
		// A fresh file for each case (freopen without a name, which would
		// empty this one, is not there on Windows).
		fclose(file);
		file = open_temp_file();
		ASSERT_NE(file, nullptr);

		loopback_server server({c.reply, c.gap_ms});
		fetch_run got = fetch(local_url(server.port(), "/a/b.html?x=1#top"));
		EXPECT_EQ(got.result, fetch_outcome::reply_ended);
		EXPECT_EQ(got.out, "");
		EXPECT_EQ(got.err, "");
		EXPECT_EQ(written(), c.file);
		// No port in the request line, even though the URL names one.
		EXPECT_EQ(server.request(), "GET http://127.0.0.1/a/b.html?x=1#top HTTP/1.0\r\n\r\n");
	}
}

// What the file gets from a reply body: each line, in pieces of at most
// 4,095 bytes, written up to its first NUL, the unended last one too.
std::string written_text_of(const std::string &body)
{
	std::string text;
	for (size_t at = 0; at < body.size();) {
		// The line feed counts as part of its line, hence the 1 added to the length.
		size_t feed = body.find('\n', at);
		size_t length = feed == std::string::npos ? body.size() - at : feed + 1 - at;
		if (length > 4095)
			length = 4095;
		// Appending through c_str() stops at the first NUL, while the position moves on by the
		// full length. Text after a NUL is thus lost up to the end of its piece, and the next
		// piece is written again from its start.
		text += body.substr(at, length).c_str();
		at += length;
	}
	return text;
}

TEST_F(net_fetch_page, KeepsEveryLineOfAReplyLargerThanItsWrites)
{
	// About 200 KB of lines of many lengths, long ones among them, with
	// NUL bytes here and there, so that lines and NULs fall on every
	// side of the writes that gather the lines.
	std::string body;
	for (int i = 0; body.size() < 200000; i++) {
		// The lengths run from 0 to below 9000 in jumps: 0, 977, 1954 and so on up to 8793 for i =
		// 9, then 770 for i = 10.
		std::string line(static_cast<size_t>((i * 977) % 9000), static_cast<char>('a' + i % 26));
		// The NUL lands at 0 to 4 fifths of the line, so its index stays below the size. For i = 3
		// the line has 2931 bytes and the NUL is at 1758. An empty line has no byte to replace.
		if (i % 7 == 3 && !line.empty())
			line[line.size() * (i % 5) / 5] = '\0';
		body += line + "\r\n";
	}
	loopback_server server({in_chunks_of("HTTP/1.0 200 OK\r\n" + body + "tail", 1500), 0});
	EXPECT_EQ(fetch(local_url(server.port(), "/")).result, fetch_outcome::reply_ended);
	EXPECT_EQ(written(), written_text_of(body + "tail"));
}

TEST_F(net_fetch_page, AddsToWhatTheCallerWrote)
{
	// The fetch must go on from the file's current position, neither rewinding nor emptying it.
	// The blank line after "before" is the one that ends the reply's header.
	fputs("before\n", file);
	loopback_server server({{"HTTP/1.0 200 OK\r\n\r\nbody\r\n"}});
	EXPECT_EQ(fetch(local_url(server.port(), "")).result, fetch_outcome::reply_ended);
	EXPECT_EQ(server.request(), "GET http://127.0.0.1 HTTP/1.0\r\n\r\n");
	EXPECT_EQ(written(), "before\n\r\nbody\r\n");
}

TEST_F(net_fetch_page, KeepsEveryByteOfLongLines)
{
	// This status line has 5015 bytes, more than one piece of 4095. The remaining 920 must be
	// dropped as well, not taken for the first line of the reply.
	const std::string long_status = "HTTP/1.0 200 " + std::string(5000, 's') + "\r\n";
	const std::string long_line = std::string(10000, 'x') + "\r\n";
	loopback_server server({{long_status, long_line, "end\r\n"}, 10});
	EXPECT_EQ(fetch(local_url(server.port(), "/")).result, fetch_outcome::reply_ended);
	EXPECT_EQ(written(), long_line + "end\r\n");
}

TEST_F(net_fetch_page, AsksTheProxyForTheAbsoluteUrl)
{
	loopback_server proxy({{"HTTP/1.0 200 OK\r\n\r\nvia proxy\r\n"}});
	// The path in the proxy's own URL must not show up in the request. The page's host has no
	// address, so the fetch can end well only by connecting to the proxy.
	set_proxy_variable(local_url(proxy.port(), "/proxy/path").c_str());
	fetch_run got = fetch("http://pages.example:81/train?id=5");
	EXPECT_EQ(got.result, fetch_outcome::reply_ended);
	EXPECT_EQ(got.out, "");
	EXPECT_EQ(proxy.request(), "GET http://pages.example/train?id=5 HTTP/1.0\r\n\r\n");
	EXPECT_EQ(written(), "\r\nvia proxy\r\n");
}

TEST_F(net_fetch_page, ReportsARefusedConnectionOnBothStreams)
{
	// The port is closed, so both fetches fail at the connect. Standard error gets the system's
	// reason and the address tried, standard output one line that ends in "\r\n".
	const std::string refused = socket_error_text(socket_error::refused);
	closed_port refusing;
	int port = refusing.port();
	fetch_run direct = fetch(local_url(port, "/x"));
	EXPECT_EQ(direct.result, fetch_outcome::no_request);
	EXPECT_EQ(direct.out, "Cannot connect to 127.0.0.1:" + std::to_string(port) + "\r\n");
	EXPECT_EQ(direct.err,
		  "connect: " + refused + "\nCannot connect to 127.0.0.1:" + std::to_string(port) + "\n");

	// Through a proxy, standard error names the proxy and standard output
	// the page.
	set_proxy_variable(local_url(port, "").c_str());
	fetch_run proxied = fetch("http://pages.example:81/x");
	EXPECT_EQ(proxied.result, fetch_outcome::no_request);
	EXPECT_EQ(proxied.out, "Cannot connect to pages.example:81\r\n");
	EXPECT_EQ(proxied.err,
		  "connect: " + refused + "\nCannot connect to 127.0.0.1:" + std::to_string(port) + "\n");
	EXPECT_EQ(written(), "");
}

TEST_F(net_fetch_page, ReportsAHostThatIsNotFound)
{
	fetch_run got = fetch("http://a/x");
	EXPECT_EQ(got.result, fetch_outcome::no_request);
	EXPECT_EQ(got.err, "cannot find host 'a' in database\n");
	// The URL names no port, so the message shows the default, 80.
	EXPECT_EQ(got.out, "Cannot connect to a:80\r\n");
}

TEST_F(net_fetch_page, RefusesUrlsThatCannotBeSentAsTheyAre)
{
	quiet_listener listener;
	const std::string page = local_url(listener.port(), "/a");
	// Another scheme, the scheme in capitals, and a space or control byte at the start, in the
	// middle or at the end. The URL with "\r\n" would otherwise add a header line to the request.
	const std::string refused[] = {
		"https://127.0.0.1/a", "HTTP://127.0.0.1/a", " " + page, page + "\r\nHost: elsewhere",
		page + " b", page + "\tb", page + "\x7f", page + "\n",
	};
	for (const std::string &url : refused) {
		SCOPED_TRACE(url);
		// A refused URL must leave the target of the last accepted one as it was, byte for byte.
		url_record before = target_record;
		fetch_run got = fetch(url);
		EXPECT_EQ(got.result, fetch_outcome::no_request);
		EXPECT_EQ(got.out, "Cannor parse URL '" + url + "'\r\n");
		EXPECT_EQ(got.err, "");
		EXPECT_EQ(memcmp(&before, &target_record, sizeof before), 0);
	}
	EXPECT_FALSE(listener.someone_connected());
	EXPECT_EQ(written(), "");
}

TEST_F(net_fetch_page, StopsOnAProxyThatCannotBeParsed)
{
	quiet_listener listener;
	set_proxy_variable("ftp://proxy.example/");
	fetch_run got = fetch(local_url(listener.port(), "/a"));
	EXPECT_EQ(got.result, fetch_outcome::no_request);
	EXPECT_EQ(got.out, "Cannot parse proxy 'ftp://proxy.example/'\r\n");
	EXPECT_EQ(got.err, "");
	EXPECT_FALSE(listener.someone_connected());
	// The page's URL is parsed before the proxy's, so the target is already filled in when the
	// proxy is refused.
	EXPECT_STREQ(target_record.path, "/a");
}

TEST_F(net_fetch_page, EndsOnASilentServerAfterOneWait)
{
	// Shortens the fixture's own wait, so that the silent server costs the test 50 ms.
	scoped_seam<int> short_wait(receive_timeout_ms, 50);
	reply_script silent;
	silent.stay_silent = true;
	loopback_server server(silent);
	reply_ending ending;
	fetch_run got = fetch(local_url(server.port(), "/"), &ending);
	// The request went out, so the outcome is reply_ended even though no byte came back. The
	// ending record is what tells this from a good reply.
	EXPECT_EQ(got.result, fetch_outcome::reply_ended);
	EXPECT_EQ(got.out, "");
	EXPECT_EQ(got.err, "read: " + socket_error_text(socket_error::timed_out) + "\n");
	EXPECT_EQ(written(), "");
	EXPECT_FALSE(ending.peer_closed);
	EXPECT_TRUE(ending.too_slow);
	EXPECT_EQ(ending.status_code, 0);
}

// One scripted reply and the record expected for it. A status_code of 0 stands for a reply without
// a usable status line.
struct ending_case {
	const char *name;
	std::vector<std::string> reply;
	int status_code;
	const char *status_text;
	bool peer_closed;
	bool header_ended;
	bool length_given;
	bool length_met;
};

// With its line feed 5001 bytes, so the body is read in pieces of 4095 and 906 whose lengths must
// add up to the Content-Length.
const std::string long_body = std::string(5000, 'b') + "\n";

// Only a shortfall misses the length: "body\r\n" has 6 bytes, which meets 6 and 3 but not 7. A
// length too large for any integer type still counts as given. Without the blank line that ends
// the header not even a length of 0 is met.
const ending_case ending_cases[] = {
	{"whole, no length", {"HTTP/1.0 200 OK\r\nA: 1\r\n\r\nbody\r\n"}, 200, "OK", true, true, false, false},
	{"length met", {"HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nbody\r\n"}, 200, "OK", true, true, true, true},
	{"length met by an unended last line", {"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nbody"},
	 200, "OK", true, true, true, true},
	{"longer than the length", {"HTTP/1.0 200 OK\r\ncontent-LENGTH:\t3 \r\n\r\nbody\r\n"},
	 200, "OK", true, true, true, true},
	{"short body", {"HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\nbody\r\n"}, 200, "OK", true, true, true,
	 false},
	{"two lengths that differ count as none",
	 {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\nContent-Length: 60\r\n\r\nbody\r\n"}, 200, "OK", true,
	 true, false, false},
	{"length of a long body in pieces", {"HTTP/1.0 200 OK\nContent-Length: 5001\n\n", long_body}, 200, "OK",
	 true, true, true, true},
	{"huge length", {"HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\nx\r\n"}, 200, "OK",
	 true, true, true, false},
	{"not a length", {"HTTP/1.0 200 OK\r\nContent-Length: 12x\r\nX-Content-Length: 9\r\n\r\nbody\r\n"},
	 200, "OK", true, true, false, false},
	{"length after the header is body", {"HTTP/1.0 200 OK\r\n\r\nContent-Length: 99\r\n"}, 200, "OK", true,
	 true, false, false},
	{"header never ended", {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n"}, 200, "OK", true, false, true,
	 false},
	{"error status", {"HTTP/1.0 503 Service Unavailable\r\n\r\nlater\r\n"}, 503, "Service Unavailable",
	 true, true, false, false},
	{"status without words", {"HTTP/1.0 404\r\n\r\n"}, 404, "", true, true, false, false},
	{"control bytes in the words", {"HTTP/1.0 302 Found\x1b[2J\tthere\r\n\r\n"}, 302, "Found?[2J?there",
	 true, true, false, false},
	{"long words are cut", {"HTTP/1.0 500 " + std::string(5000, 'w') + "\r\n\r\n"}, 500,
	 "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww", true, true, false, false},
	{"not a status line", {"SIP/2.0 200 OK\r\n\r\n"}, 0, "", true, true, false, false},
	{"four digits", {"HTTP/1.0 2000 OK\r\n\r\n"}, 0, "", true, true, false, false},
	{"no status of HTTP's", {"HTTP/1.0 000 None\r\n\r\n"}, 0, "", true, true, false, false},
	{"cut in the status line", {"HTTP/1.0 20"}, 0, "", true, false, false, false},
	{"closed at once", {}, 0, "", true, false, false, false},
};

TEST_F(net_fetch_page, RecordsHowTheReplyEnded)
{
	for (const ending_case &c : ending_cases) {
		SCOPED_TRACE(c.name);
		reply_script script;
		script.chunks = c.reply;
		script.chunk_gap_ms = 10;
		loopback_server server(script);
		reply_ending ending;
		// Fills the record with non-zero bytes, so that a field which fetch_page forgets to set
		// does not pass for a cleared one.
		memset(&ending, 0x5a, sizeof ending);
		fetch_run got = fetch(local_url(server.port(), "/"), &ending);
		EXPECT_EQ(got.result, fetch_outcome::reply_ended);
		EXPECT_EQ(ending.status_code, c.status_code);
		EXPECT_STREQ(ending.status_text, c.status_text);
		EXPECT_EQ(ending.peer_closed, c.peer_closed);
		EXPECT_EQ(ending.header_ended, c.header_ended);
		EXPECT_EQ(ending.length_given, c.length_given);
		EXPECT_EQ(ending.length_met, c.length_met);
	}
}

TEST_F(net_fetch_page, RecordsAResetAsAReceiveFailure)
{
	if (!resets_not_seen_reason().empty())
		GTEST_SKIP() << resets_not_seen_reason();
	reply_script script;
	script.chunks = {"HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\n", "body\r\n"};
	// The gap gives the client time to take in the status line, since a reset may discard what has
	// not been read yet.
	script.chunk_gap_ms = 10;
	script.reset_at_end = true;
	loopback_server server(script);
	reply_ending ending;
	fetch_run got = fetch(local_url(server.port(), "/"), &ending);
	EXPECT_EQ(got.result, fetch_outcome::reply_ended);
	EXPECT_EQ(got.err, "read: " + socket_error_text(socket_error::reset) + "\n");
	EXPECT_EQ(ending.status_code, 200);
	EXPECT_FALSE(ending.peer_closed);
	// Tells a reset from a timeout: both leave peer_closed false, but the timeout also sets
	// too_slow.
	EXPECT_FALSE(ending.too_slow);
}

TEST_F(net_fetch_page, LeavesTheEndingClearedWhenNothingWasSent)
{
	reply_ending ending;
	memset(&ending, 0x5a, sizeof ending);
	// The scheme is refused before anything is sent. The record must be cleared even then, or a
	// caller could read the ending of an earlier fetch as this one's.
	EXPECT_EQ(fetch("ftp://127.0.0.1/", &ending).result, fetch_outcome::no_request);
	EXPECT_EQ(ending.status_code, 0);
	EXPECT_FALSE(ending.peer_closed);
	EXPECT_FALSE(ending.length_met);
}

} // namespace
