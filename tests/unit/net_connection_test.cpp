#include "net/connection.h"
#include "net/host_address.h"
#include "net/startup.h"

#include "captured_output.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"

#include "scoped_seam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::string_literals;

class net_line_reader : public testing::Test {
protected:
	scoped_seam<int> wait{receive_timeout_ms, loopback_receive_timeout_ms};

	// Every line that read_line gives, in buffers of exactly `size` bytes
	// (so that a write past the buffer is caught), checking each NUL and
	// that a further call after the end still gives 0.
	static std::vector<std::string> read_all(connection_record *connection, size_t size = 4096)
	{
		std::vector<std::string> lines;
		std::vector<char> line(size);
		for (int length; (length = read_line(connection, line.data(), line.size())) > 0;) {
			EXPECT_LT(static_cast<size_t>(length), size);
			EXPECT_EQ(line[length], '\0');
			lines.emplace_back(line.data(), length);
		}
		EXPECT_EQ(read_line(connection, line.data(), line.size()), 0);
		return lines;
	}

	// A connection to `server` that has sent its request.
	static connection_record *connect_to(loopback_server &server)
	{
		connection_record *connection = open_connection("127.0.0.1", server.port());
		EXPECT_NE(connection, nullptr);
		if (connection) {
			EXPECT_EQ(send_text(connection, request), static_cast<int>(strlen(request)));
		}
		return connection;
	}

	static constexpr const char *request = "GET / HTTP/1.0\r\n\r\n";
};

// Each byte of `text` in a send of its own.
std::vector<std::string> bytewise(const std::string &text)
{
	std::vector<std::string> chunks;
	for (char c : text)
		chunks.emplace_back(1, c);
	return chunks;
}

struct reply_case {
	const char *name;
	std::vector<std::string> chunks;
	int gap_ms;
	std::vector<std::string> lines;
};

TEST_F(net_line_reader, CutsTheReplyIntoLines)
{
	const reply_case cases[] = {
		{"whole", {"a\r\nb\n"}, 0, {"a\r\n", "b\n"}},
		{"one byte per receive", bytewise("a\r\nb\n"), 2, {"a\r\n", "b\n"}},
		{"lines across receives", {"hel", "lo\nwor", "ld\n"}, 20, {"hello\n", "world\n"}},
		{"last line without line feed", {"a\nrest"}, 0, {"a\n", "rest"}},
		{"no line feed at all", {"no line", " feed"}, 20, {"no line feed"}},
		{"NUL inside a line", {"a\0b\r\n"s, "c\n"}, 0, {"a\0b\r\n"s, "c\n"}},
		{"nothing", {}, 0, {}},
	};
	for (const reply_case &c : cases) {
		SCOPED_TRACE(c.name);
		loopback_server server({c.chunks, c.gap_ms});
		connection_record *connection = connect_to(server);
		ASSERT_NE(connection, nullptr);
		EXPECT_EQ(read_all(connection), c.lines);
		close_connection(connection);
	}
}

TEST_F(net_line_reader, HandsALongLineOverInPiecesThatFillTheBuffer)
{
	const std::string long_line = std::string(5000, 'x') + "\n";
	for (size_t size : {size_t{4096}, size_t{8}}) {
		SCOPED_TRACE(size);
		loopback_server server({{"first\n", long_line, "end\n"}, 10});
		connection_record *connection = connect_to(server);
		ASSERT_NE(connection, nullptr);
		std::vector<std::string> pieces = read_all(connection, size);
		close_connection(connection);

		std::string joined;
		for (const std::string &piece : pieces) {
			if (piece.back() != '\n') {
				EXPECT_EQ(piece.size(), size - 1);
			}
			joined += piece;
		}
		EXPECT_EQ(joined, "first\n" + long_line + "end\n");
		EXPECT_EQ(pieces.back(), "end\n");
	}
}

// A window is time spent waiting for the peer: a reader that is itself
// late (a slow disk, a busy machine) past the end of the window, while
// the peer's next bytes are on their way, still waits for them. The
// figures leave a second either side for a loaded machine: the reader is
// half a window late, and the bytes come half a window into its wait.
TEST_F(net_line_reader, TheReadersOwnDelayIsNotTakenForTheSilenceOfThePeer)
{
	constexpr int window_ms = 2000;
	scoped_seam<int> window{receive_timeout_ms, window_ms};
	reply_script late;
	late.chunks = {"a\n", "b\n"};
	late.chunk_gap_ms = window_ms * 7 / 4;
	loopback_server server(late);
	connection_record *connection = connect_to(server);
	ASSERT_NE(connection, nullptr);

	char line[64];
	std::string err = stderr_of([&] {
		EXPECT_EQ(read_line(connection, line, sizeof line), 2);
		std::this_thread::sleep_for(std::chrono::milliseconds(window_ms * 5 / 4));
		EXPECT_EQ(read_line(connection, line, sizeof line), 2);
		EXPECT_STREQ(line, "b\n");
		EXPECT_EQ(read_line(connection, line, sizeof line), 0);
	});
	EXPECT_FALSE(connection->too_slow);
	EXPECT_FALSE(connection->receive_failed);
	close_connection(connection);
	EXPECT_EQ(err, "");
}

// One wait of receive_timeout_ms, one report, and the reply has ended:
// a second wait would hold the run as long again for nothing.
TEST_F(net_line_reader, GivesUpOnASilentPeerAfterOneWait)
{
	scoped_seam<int> short_wait(receive_timeout_ms, 50);
	reply_script silent;
	silent.stay_silent = true;
	loopback_server server(silent);
	connection_record *connection = connect_to(server);
	ASSERT_NE(connection, nullptr);

	char line[64];
	std::string err = stderr_of([&] {
		EXPECT_EQ(read_line(connection, line, sizeof line), 0);
		EXPECT_EQ(read_line(connection, line, sizeof line), 0);
	});
	EXPECT_TRUE(connection->receive_failed);
	EXPECT_TRUE(connection->too_slow);
	close_connection(connection);

	EXPECT_EQ(err, "read: " + socket_error_text(socket_error::timed_out) + "\n");
	EXPECT_EQ(server.request(), request);
}

// A reset ends the reply at once, with one report: the lines that came
// before it are handed out, and so is the unended rest, as a last line.
TEST_F(net_line_reader, EndsAtOnceOnAReset)
{
	if (!resets_not_seen_reason().empty())
		GTEST_SKIP() << resets_not_seen_reason();
	reply_script resetting;
	resetting.chunks = {"first\n", "second\nthird, cut"};
	resetting.chunk_gap_ms = 20;
	resetting.reset_at_end = true;
	loopback_server server(resetting);
	connection_record *connection = connect_to(server);
	ASSERT_NE(connection, nullptr);
	server.request(); // the reset has been sent

	std::vector<std::string> lines;
	std::string err = stderr_of([&] { lines = read_all(connection); });
	EXPECT_TRUE(connection->receive_failed);
	close_connection(connection);

	EXPECT_EQ(err, "read: " + socket_error_text(socket_error::reset) + "\n");
	// The system may drop what had not been read when the reset came.
	const std::vector<std::string> whole = {"first\n", "second\n", "third, cut"};
	EXPECT_LE(lines.size(), whole.size());
	EXPECT_TRUE(std::equal(lines.begin(), lines.end(), whole.begin()));
}

TEST_F(net_line_reader, CountsEveryByteReceivedAndSeesAClose)
{
	loopback_server server({{"a\n", "bc\nunended"}, 10});
	connection_record *connection = connect_to(server);
	ASSERT_NE(connection, nullptr);
	EXPECT_EQ(read_all(connection), (std::vector<std::string>{"a\n", "bc\n", "unended"}));
	EXPECT_EQ(connection->received_count, 12);
	EXPECT_FALSE(connection->receive_failed);
	close_connection(connection);
}

TEST_F(net_line_reader, SurvivesSendingToAPeerThatClosed)
{
	reply_script closing;
	closing.close_at_once = true;
	loopback_server server(closing);
	connection_record *connection = open_connection("127.0.0.1", server.port());
	ASSERT_NE(connection, nullptr);
	char line[64];
	EXPECT_EQ(read_line(connection, line, sizeof line), 0);

	// The first send draws a reset from the peer; a later one fails. The
	// process must not be ended by a signal on the way.
	int result = 0;
	for (int i = 0; i < 100 && result >= 0; i++) {
		result = send_text(connection, "GET / HTTP/1.0\r\n\r\n");
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_LT(result, 0);
	close_connection(connection);
}

// A connect refused after it was in progress, and one that fails at
// once: TCP never connects to a broadcast address, so the system says
// so before any packet goes out. A connect waited for in vain would end
// with the short wait.
TEST(net_open_connection, ReportsAConnectThatFails)
{
	scoped_seam<int> wait{receive_timeout_ms, loopback_receive_timeout_ms};
	closed_port refusing;
	struct failed_connect {
		const char *host;
		int port;
		socket_error error;
	} cases[] = {
		{"127.0.0.1", refusing.port(), socket_error::refused},
		{"255.255.255.255", 80, socket_error::unreachable},
	};
	for (const failed_connect &c : cases) {
		SCOPED_TRACE(c.host);
		EXPECT_EQ(stderr_of([&] { EXPECT_EQ(open_connection(c.host, c.port), nullptr); }),
			  "connect: " + socket_error_text(c.error) + "\nCannot connect to " + c.host + ":" +
				  std::to_string(c.port) + "\n");
	}
}

TEST(net_open_connection, TriesTheHighestPort)
{
	// Nothing listens there as a rule; if something does, the connection
	// is made. Either way the port is tried, not refused as out of range.
	ASSERT_EQ(net_startup(), 1);
	connection_record *connection = nullptr;
	std::string err = stderr_of([&] { connection = open_connection("127.0.0.1", 65535); });
	if (connection != nullptr) {
		close_connection(connection);
		return;
	}
	EXPECT_EQ(err, "connect: " + socket_error_text(socket_error::refused) + "\nCannot connect to 127.0.0.1:65535\n");
}

TEST(net_open_connection, RefusesPortsOutsideTheRange)
{
	quiet_listener listener;
	// The low 16 bits of the first would reach the listener.
	for (int port : {listener.port() + 65536, 0, -1, 65536}) {
		SCOPED_TRACE(port);
		EXPECT_EQ(stderr_of([&] { EXPECT_EQ(open_connection("127.0.0.1", port), nullptr); }),
			  "connect: " + socket_error_text(socket_error::invalid_argument) + "\nCannot connect to 127.0.0.1:" +
				  std::to_string(port) + "\n");
	}
	EXPECT_FALSE(listener.someone_connected());
}

} // namespace
