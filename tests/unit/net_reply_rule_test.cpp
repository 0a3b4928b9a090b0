// The rule for a reply that ended well, judged on real replies from a
// loopback server: each reply that fails it has one reason, in the order
// that reply_failure gives, and the size limit and the rate floor end the
// download where they should.
#include "net/connection.h"
#include "net/fetch.h"
#include "net/pacing.h"
#include "net/reply_rule.h"

#include "captured_output.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "temp_file.h"

#include "scoped_seam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char *well = "";
constexpr const char *cut = reply_cut_off_text;
constexpr const char *unreadable = reply_unreadable_length_text;
constexpr const char *coded = reply_transfer_coded_text;
constexpr const char *content_coded = reply_content_coded_text;

// A reason that names a figure, as the rule words it.
std::string reason_naming(const char *format, int64_t figure)
{
	char text[128];
	snprintf(text, sizeof text, format, figure);
	return text;
}

std::string reason_naming(const char *format, int figure)
{
	char text[128];
	snprintf(text, sizeof text, format, figure);
	return text;
}

// The two reasons that name a figure of net/pacing.h.
const std::string larger = reason_naming(reply_over_limit_mib_text, reply_size_limit_bytes >> 20);
const std::string too_little = reason_naming(reply_too_slow_s_text, receive_window_ms / 1000);

std::string local_url(int port)
{
	return "http://127.0.0.1:" + std::to_string(port) + "/";
}

struct judged {
	std::string reason; // empty when the reply ended well
	std::string file;
	std::string err;
};

class net_reply_rule : public testing::Test {
protected:
	void SetUp() override { set_proxy_variable(nullptr); }

	scoped_seam<int> wait{receive_timeout_ms, loopback_receive_timeout_ms};

	static judged judge(const reply_script &script)
	{
		FILE *file = open_temp_file();
		EXPECT_NE(file, nullptr);
		if (file == nullptr)
			return {};
		loopback_server server(script);
		reply_ending ending;
		fetch_outcome fetched = fetch_outcome::no_request;
		captured_output printed =
			output_of([&] { fetched = fetch_page(file, local_url(server.port()).c_str(), &ending); });
		EXPECT_EQ(fetched, fetch_outcome::reply_ended);
		EXPECT_EQ(printed.out, "");
		reply_reason reason;
		const char *failure = reply_failure(&ending, &reason);
		judged got{failure != nullptr ? failure : "", temp_file_text(file), printed.err};
		fclose(file);
		return got;
	}
};

struct rule_case {
	const char *name;
	std::string reply;
	const char *reason;
};

const std::string ok = "HTTP/1.0 200 OK\r\n";

TEST_F(net_reply_rule, NamesTheOneReasonOfEachReply)
{
	const rule_case cases[] = {
		// Status lines.
		{"whole", ok + "A: 1\r\n\r\nbody\r\n", well},
		{"HTTP/1.1 and no words", "HTTP/1.1 200\r\n\r\nbody\n", well},
		{"error status", "HTTP/1.0 503 Service Unavailable\r\n\r\nlater\r\n",
		 "the server answered 503 Service Unavailable"},
		{"error status without words", "HTTP/1.0 404\r\n\r\n", "the server answered 404"},
		{"another success", "HTTP/1.0 204 No Content\r\n\r\n", "the server answered 204 No Content"},
		{"control bytes in the words", "HTTP/1.0 302 Found\x1b[2J\r\n\r\n", "the server answered 302 Found?[2J"},
		{"no status line", "SIP/2.0 200 OK\r\n\r\nbody\r\n", reply_no_status_line_text},
		// Endings.
		{"nothing at all", "", cut},
		{"status line only", ok, cut},
		{"cut in the status line", "HTTP/1.0 20", cut},
		{"header never ended", ok + "A: 1\r\n", cut},
		{"unended last line", ok + "\r\none line", well},
		// Content-Length forms.
		{"length met", ok + "Content-Length: 6\r\n\r\nbody\r\n", well},
		{"length met, other lines after it", ok + "Content-Length: 6\r\nA: 1\r\nB: 2\r\n\r\nbody\r\n", well},
		{"short body, other lines after its length", ok + "Content-Length: 60\r\nA: 1\r\n\r\nbody\r\n", cut},
		{"blanks around the digits", ok + "content-LENGTH:\t 6 \t\r\n\r\nbody\r\n", well},
		{"two lengths that agree", ok + "Content-Length: 6\r\nA: 1\r\nContent-Length: 6\r\n\r\nbody\r\n", well},
		{"two lengths, the larger first", ok + "Content-Length: 9999\r\nContent-Length: 6\r\n\r\nbody\r\n",
		 unreadable},
		{"two lengths, the smaller first", ok + "Content-Length: 6\r\nContent-Length: 9999\r\n\r\nbody\r\n",
		 unreadable},
		{"a list", ok + "Content-Length: 9999, 9999\r\n\r\nbody\r\n", unreadable},
		{"a plus sign", ok + "Content-Length: +9999\r\n\r\nbody\r\n", unreadable},
		{"a minus sign", ok + "Content-Length: -1\r\n\r\nbody\r\n", unreadable},
		{"no digits", ok + "Content-Length: \r\n\r\nbody\r\n", unreadable},
		{"digits and more", ok + "Content-Length: 12x\r\n\r\nbody\r\n", unreadable},
		{"beyond 64 bits", ok + "Content-Length: 18446744073709551622\r\n\r\nbody\r\n", cut},
		{"a length line too long to read whole", ok + "Content-Length: " + std::string(5000, ' ') + "6\r\n\r\nbody\r\n",
		 unreadable},
		{"a longer name is another header", ok + "X-Content-Length: 9\r\nContent-Lengths: 9\r\n\r\nbody\r\n",
		 well},
		{"a length in the body", ok + "\r\nContent-Length: 99\r\n", well},
		{"a readable length and an unreadable one", ok + "Content-Length: 9\r\nContent-Length: x\r\n\r\nbody\r\n",
		 unreadable},
		// Transfer codings.
		{"chunked", ok + "Transfer-Encoding: chunked\r\n\r\n6\r\nbody\r\n\r\n0\r\n\r\n", coded},
		{"any coding", ok + "transfer-encoding:identity\r\n\r\nbody\r\n", coded},
		{"coding and unreadable length", ok + "Transfer-Encoding: chunked\r\nContent-Length: -1\r\n\r\n",
		 unreadable},
		// Content codings: the body is not the page's bytes.
		{"gzip", ok + "Content-Encoding: gzip\r\n\r\n\x1f\x8b\x08\r\n", content_coded},
		{"deflate", ok + "content-encoding:deflate\r\n\r\nx\x9c\r\n", content_coded},
		{"br", ok + "Content-Encoding: br\r\nContent-Length: 3\r\n\r\nabc", content_coded},
		{"identity", ok + "Content-Encoding: identity\r\n\r\nbody\r\n", well},
		{"identity in capitals, with blanks", ok + "CONTENT-ENCODING: \tIDENTITY \r\n\r\nbody\r\n", well},
		{"identity, then gzip", ok + "Content-Encoding: identity, gzip\r\n\r\nbody\r\n", content_coded},
		{"identity and an empty item", ok + "Content-Encoding: identity, \r\n\r\nbody\r\n", well},
		{"a coding line too long to read whole", ok + "Content-Encoding: " + std::string(5000, ' ') + "gzip\r\n\r\nbody\r\n",
		 content_coded},
		{"a longer name is another header", ok + "Content-Encodings: gzip\r\n\r\nbody\r\n", well},
		{"blanks before the colon", ok + "Content-Encoding \t: gzip\r\n\r\nbody\r\n", content_coded},
		{"a coding in the body", ok + "\r\nContent-Encoding: gzip\r\n", well},
		{"transfer coding named before content coding",
		 ok + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n", coded},
		{"cut off named before content coding", ok + "Content-Encoding: gzip\r\n", cut},
		{"error status before all else", "HTTP/1.0 500 Oops\r\nTransfer-Encoding: chunked\r\n", "the server answered 500 Oops"},
	};
	for (const rule_case &c : cases) {
		SCOPED_TRACE(c.name);
		reply_script script;
		if (!c.reply.empty())
			script.chunks = {c.reply};
		judged got = judge(script);
		EXPECT_EQ(got.reason, c.reason);
		EXPECT_EQ(got.err, "");
	}
}

// A reply of exactly the limit after its status line is whole; one byte
// more is named, and the file holds the limit's bytes and not one more.
TEST_F(net_reply_rule, StopsWritingAtTheSizeLimit)
{
	scoped_seam<int64_t> small_limit(reply_size_limit, 100);
	// The reason names the limit in force.
	const std::string larger_than_100 = reason_naming(reply_over_limit_bytes_text, int64_t{100});
	const std::string head = "A: 1\r\n\r\n";
	const std::string at_limit = head + std::string(100 - head.size() - 1, 'b') + "\n";
	const std::string long_line = std::string(5000, 'c') + "\n";
	struct limit_case {
		const char *name;
		std::vector<std::string> chunks;
		const char *reason;
		std::string file;
	} cases[] = {
		{"at the limit", {ok + at_limit}, well, at_limit},
		{"one byte over", {ok + at_limit + "x"}, larger_than_100.c_str(), at_limit},
		{"one line over, in pieces", {ok + head, long_line, long_line}, larger_than_100.c_str(),
		 head + long_line.substr(0, 100 - head.size())},
		{"a status line over the limit", {"HTTP/1.0 200 " + std::string(200, 's') + "\r\n\r\nbody\n"}, larger_than_100.c_str(), ""},
		{"a long status line within it", {"HTTP/1.0 200 " + std::string(80, 's') + "\r\n" + at_limit}, well,
		 at_limit},
		{"a NUL before the limit, its line going past it",
		 {ok + head + "dd" + std::string(1, '\0') + std::string(300, 'e') + "\nnext\n"}, larger_than_100.c_str(), head + "dd"},
		{"header lines that go past it unended",
		 {ok + "A: 1\r\nB: " + std::string(200, 'x') + "\r\n\r\nbody\n"}, larger_than_100.c_str(),
		 "A: 1\r\nB: " + std::string(100 - 9, 'x')},
	};
	for (const limit_case &c : cases) {
		SCOPED_TRACE(c.name);
		judged got = judge({c.chunks, 10});
		EXPECT_EQ(got.reason, c.reason);
		EXPECT_EQ(got.file, c.file);
		EXPECT_EQ(got.err, "");
	}
}

// A server that drips a few bytes at a time never falls silent for a
// whole window, yet the window that ends with too few bytes ends the
// download, with the report a silent server gets. One that sends enough
// in every window is waited for however many windows it takes.
TEST_F(net_reply_rule, EndsADripAtTheFirstWindowThatBringsTooLittle)
{
	scoped_seam<int> window(receive_timeout_ms, 300);
	// The reason names the window in force.
	const std::string too_little_in_300 = reason_naming(reply_too_slow_ms_text, 300);
	std::vector<std::string> drip = {ok + "\r\n"};
	for (int i = 0; i < 40; i++)
		drip.push_back("ab");
	auto started = std::chrono::steady_clock::now();
	judged dripped = judge({drip, 30});
	auto waited = std::chrono::steady_clock::now() - started;
	EXPECT_EQ(dripped.reason, too_little_in_300);
	EXPECT_EQ(dripped.err, "read: " + socket_error_text(socket_error::timed_out) + "\n");
	EXPECT_EQ(dripped.file.substr(0, 4), "\r\nab");
	EXPECT_LT(waited, std::chrono::milliseconds(1100));

	std::vector<std::string> steady = {ok + "\r\n"};
	for (int i = 0; i < 20; i++)
		steady.push_back(std::string(2000, 's') + "\n");
	judged fed = judge({steady, 50});
	EXPECT_EQ(fed.reason, well);
	EXPECT_EQ(fed.file.size(), 2 + 20 * 2001u);
	EXPECT_EQ(fed.err, "");

	reply_script silent;
	silent.chunks = {ok + "\r\nfirst"};
	silent.stay_silent = true;
	judged quiet = judge(silent);
	EXPECT_EQ(quiet.reason, too_little_in_300);
	EXPECT_EQ(quiet.file, "\r\nfirst");
}

// Each reason in its place: with every fault from the n-th on, the n-th
// is the one named.
TEST(ReplyRule, GivesTheFirstReasonWhenSeveralHold)
{
	struct fault {
		void (*apply)(reply_ending *);
		const char *reason;
	};
	const fault faults[] = {
		{[](reply_ending *e) { e->over_limit = true; }, larger.c_str()},
		{[](reply_ending *e) { e->too_slow = true; }, too_little.c_str()},
		{[](reply_ending *e) {
			 e->status_code = 503;
			 snprintf(e->status_text, sizeof e->status_text, "Service Unavailable");
		 },
		 "the server answered 503 Service Unavailable"},
		{[](reply_ending *e) { e->peer_closed = false; }, cut},
		{[](reply_ending *e) { e->length_unreadable = true; }, unreadable},
		{[](reply_ending *e) { e->transfer_coded = true; }, coded},
		{[](reply_ending *e) { e->content_coded = true; }, content_coded},
	};
	const size_t count = sizeof faults / sizeof faults[0];
	for (size_t first = 0; first < count; first++) {
		SCOPED_TRACE(faults[first].reason);
		reply_ending ending{};
		ending.status_code = 200;
		ending.peer_closed = ending.header_ended = true;
		for (size_t i = first; i < count; i++)
			faults[i].apply(&ending);
		reply_reason reason;
		const char *failure = reply_failure(&ending, &reason);
		ASSERT_NE(failure, nullptr);
		EXPECT_STREQ(failure, faults[first].reason);
	}

	// No status line comes last; a whole reply with status 200 has none.
	reply_ending ending{};
	ending.peer_closed = ending.header_ended = true;
	reply_reason reason;
	EXPECT_STREQ(reply_failure(&ending, &reason), reply_no_status_line_text);
	ending.status_code = 200;
	EXPECT_EQ(reply_failure(&ending, &reason), nullptr);
	// A header that did not end, and a length not met, are cuts too.
	ending.header_ended = false;
	EXPECT_STREQ(reply_failure(&ending, &reason), cut);
	ending.header_ended = ending.length_given = true;
	EXPECT_STREQ(reply_failure(&ending, &reason), cut);
	ending.length_met = true;
	EXPECT_EQ(reply_failure(&ending, &reason), nullptr);
}

} // namespace
