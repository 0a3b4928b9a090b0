// A server that sends the first part of a reply and then falls silent
// without closing. fetch_page must give up after one wait of
// receive_timeout_ms (the loopback tests' window), keep every byte that came before,
// say that the reply did not end with a close, and leave the next download
// unharmed.
#include "net/connection.h"
#include "net/fetch.h"

#include "captured_output.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "temp_file.h"

#include "scoped_seam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

std::string local_url(int port, const char *path)
{
	return "http://127.0.0.1:" + std::to_string(port) + path;
}

class net_silent_server : public testing::Test {
protected:
	void SetUp() override { set_proxy_variable(nullptr); }

	// The window of the loopback tests: the silence costs one, and the
	// whole reply that follows comes well within one on a busy machine.
	scoped_seam<int> wait{receive_timeout_ms, loopback_receive_timeout_ms};
};

TEST_F(net_silent_server, KeepsTheLinesBeforeTheSilenceAndGoesOn)
{
	FILE *file = open_temp_file();
	ASSERT_NE(file, nullptr);
	fetch_outcome fetched = fetch_outcome::no_request;
	reply_ending ending;
	captured_output printed;
	auto started = std::chrono::steady_clock::now();
	{
		reply_script falling_silent;
		falling_silent.chunks = {"HTTP/1.0 200 OK\r\nA: 1\r\n\r\nline one\r\nline tw"};
		falling_silent.stay_silent = true;
		loopback_server server(falling_silent);
		printed = output_of([&] { fetched = fetch_page(file, local_url(server.port(), "/silent").c_str(), &ending); });
	}
	auto waited = std::chrono::steady_clock::now() - started;

	EXPECT_EQ(fetched, fetch_outcome::reply_ended);
	EXPECT_EQ(printed.out, "");
	EXPECT_EQ(printed.err, "read: " + socket_error_text(socket_error::timed_out) + "\n");
	EXPECT_EQ(ending.status_code, 200);
	EXPECT_FALSE(ending.peer_closed);
	EXPECT_TRUE(ending.too_slow);
	EXPECT_EQ(temp_file_text(file), "A: 1\r\n\r\nline one\r\nline tw");
	// One window, and no second wait: a second would make it two.
	EXPECT_LT(waited, std::chrono::milliseconds(2 * loopback_receive_timeout_ms));

	// The next download is whole and comes after what the first one wrote.
	reply_script whole;
	whole.chunks = {"HTTP/1.0 200 OK\r\n\r\nnext page\n"};
	loopback_server next(whole);
	fetch_outcome next_fetched = fetch_outcome::no_request;
	EXPECT_EQ(stdout_of([&] { next_fetched = fetch_page(file, local_url(next.port(), "/next").c_str(), &ending); }), "");
	EXPECT_EQ(next_fetched, fetch_outcome::reply_ended);
	EXPECT_TRUE(ending.peer_closed);
	EXPECT_FALSE(ending.too_slow);
	EXPECT_EQ(temp_file_text(file), "A: 1\r\n\r\nline one\r\nline tw\r\nnext page\n");
	fclose(file);
}

} // namespace
