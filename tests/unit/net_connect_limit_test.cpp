// The connect's time limit: a peer that never completes the connection
// (here a listener whose accept queue is full, so that the system drops
// further connection requests) fails the connect within one receive
// window, reported as a refused connect is, with the platform's text for
// a timed-out operation.
#include "net/connection.h"
#include "net/pacing.h"
#include "net/startup.h"

#include "captured_output.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "scoped_seam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

TEST(net_connect_limit, ConnectThatNeverCompletesFailsWithinTheWindow)
{
	scoped_seam<int> window(receive_timeout_ms, 500);
	ASSERT_EQ(net_startup(), 1);
	quiet_listener listener;
	int port = listener.port();
	const std::string timed_out = "connect: " + socket_error_text(socket_error::timed_out) +
				      "\nCannot connect to 127.0.0.1:" + std::to_string(port) + "\n";
	// The first connections fill the accept queue and complete at once;
	// the one after them waits, and is given up.
	std::vector<connection_record *> queued;
	std::string err;
	std::chrono::steady_clock::duration waited{};
	for (int tries = 0; tries < 32 && err.empty(); tries++) {
		connection_record *connection = nullptr;
		auto started = std::chrono::steady_clock::now();
		err = stderr_of([&] { connection = open_connection("127.0.0.1", port); });
		waited = std::chrono::steady_clock::now() - started;
		if (connection != nullptr)
			queued.push_back(connection);
	}
	for (connection_record *connection : queued)
		close_connection(connection);
	ASSERT_FALSE(queued.empty());
	EXPECT_EQ(err, timed_out);
	EXPECT_GE(waited, std::chrono::milliseconds(450));
	EXPECT_LT(waited, std::chrono::milliseconds(3000));
}
