// A server that sends the first part of a reply and then falls silent
// without closing. fetch_page must give up after one wait of
// receive_timeout_ms (shortened here), keep every line that came before,
// say that the reply did not end with a close, and leave the next download
// unharmed.
#include "net/connection.h"
#include "net/fetch.h"
#include "net/startup.h"

#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr int accept_timeout_ms = 5000;
constexpr int client_gone_limit_ms = 10000;

// Takes one request, sends `part`, then waits for the client to close.
class falling_silent_server {
public:
	explicit falling_silent_server(std::string part) : part_(std::move(part))
	{
		net_startup();
		listener_ = open_loopback_listener(&port_);
		thread_ = std::thread([this] { serve(); });
	}

	~falling_silent_server()
	{
		thread_.join();
		if (listener_ != no_socket)
			close_socket(listener_);
	}

	int port() const { return port_; }

private:
	void serve()
	{
		if (listener_ == no_socket)
			return;
		net_socket peer = accept_within(listener_, accept_timeout_ms);
		if (peer == no_socket)
			return;
		char block[1024];
		std::string request;
		while (request.find("\r\n\r\n") == std::string::npos) {
			int received = receive_bytes(peer, block, sizeof block, accept_timeout_ms);
			if (received <= 0)
				break;
			request.append(block, received);
		}
		send_bytes(peer, part_.data(), static_cast<int>(part_.size()));
		while (receive_bytes(peer, block, sizeof block, client_gone_limit_ms) > 0) {
		}
		close_socket(peer);
	}

	std::string part_;
	net_socket listener_ = no_socket;
	int port_ = 0;
	std::thread thread_;
};

std::string local_url(int port, const char *path)
{
	return "http://127.0.0.1:" + std::to_string(port) + path;
}

class regress_silent_server : public testing::Test {
protected:
	void SetUp() override
	{
		set_proxy_variable(nullptr);
		receive_timeout_ms = 100;
	}
	void TearDown() override { receive_timeout_ms = default_receive_timeout_ms; }
};

TEST_F(regress_silent_server, KeepsTheLinesBeforeTheSilenceAndGoesOn)
{
	FILE *file = open_temp_file();
	ASSERT_NE(file, nullptr);
	int fetched;
	reply_ending ending;
	std::string out, err;
	auto started = std::chrono::steady_clock::now();
	{
		falling_silent_server server("HTTP/1.0 200 OK\r\nA: 1\r\n\r\nline one\r\nline tw");
		testing::internal::CaptureStdout();
		testing::internal::CaptureStderr();
		fetched = fetch_page(file, local_url(server.port(), "/silent").c_str(), &ending);
		fflush(stdout);
		out = testing::internal::GetCapturedStdout();
		err = testing::internal::GetCapturedStderr();
	}
	auto waited = std::chrono::steady_clock::now() - started;

	EXPECT_EQ(fetched, 1);
	EXPECT_EQ(out, "");
	EXPECT_EQ(err, "read: " + socket_error_text(socket_error::timed_out) + "\n");
	EXPECT_EQ(ending.status_code, 200);
	EXPECT_FALSE(ending.peer_closed);
	EXPECT_EQ(temp_file_text(file), "A: 1\r\n\r\nline one\r\n");
	EXPECT_LT(waited, std::chrono::seconds(5));

	// The next download is whole and comes after what the first one wrote.
	reply_script whole;
	whole.chunks = {"HTTP/1.0 200 OK\r\n\r\nnext page\n"};
	loopback_server next(whole);
	testing::internal::CaptureStdout();
	EXPECT_EQ(fetch_page(file, local_url(next.port(), "/next").c_str(), &ending), 1);
	EXPECT_TRUE(ending.peer_closed);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(temp_file_text(file), "A: 1\r\n\r\nline one\r\n\r\nnext page\n");
	fclose(file);
}

} // namespace
