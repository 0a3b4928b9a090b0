// A one-connection HTTP server on 127.0.0.1 for the net tests: it takes
// the request and answers with a scripted reply, in as many sends as the
// script has chunks: a whole reply, one in pieces, one that breaks off and
// falls silent, silence from the start, or a close before any reply.
#pragma once
#include "net/socket_io.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

// The receive wait (receive_timeout_ms of net/connection.h) of the tests
// that talk to a loopback server. The server answers at once, so a reader
// that waits for bytes that never come fails within seconds instead of
// the programs' minute per receive.
constexpr int loopback_receive_timeout_ms = 1000;

struct reply_script {
	std::vector<std::string> chunks; // sent one after another
	int chunk_gap_ms = 0;            // wait between chunks, so they arrive apart
	bool close_at_once = false;      // close on accepting, reading nothing
	// After the chunks (at once when there are none), send nothing more
	// and keep the connection open until the client closes it.
	bool stay_silent = false;
	bool reset_at_end = false;       // reset the connection instead of closing it
	// Run on the server's thread once the request is in, before the
	// reply: what a folder may see while the client waits for its page.
	std::function<void()> before_reply = nullptr;
};

// Serves one connection on a thread; every wait is bounded.
class loopback_server {
public:
	explicit loopback_server(reply_script script);
	~loopback_server();
	loopback_server(const loopback_server &) = delete;
	loopback_server &operator=(const loopback_server &) = delete;

	int port() const { return port_; }
	// Waits until the connection is over and gives the request bytes.
	const std::string &request();

private:
	void serve();
	void send_chunks(net_socket peer);

	reply_script script_;
	net_socket listener_ = no_socket;
	int port_ = 0;
	std::string request_;
	std::thread thread_;
};

// A listening socket that never accepts: shows whether anyone connected.
class quiet_listener {
public:
	quiet_listener();
	~quiet_listener();
	quiet_listener(const quiet_listener &) = delete;
	quiet_listener &operator=(const quiet_listener &) = delete;

	int port() const { return port_; }
	bool someone_connected();

private:
	net_socket listener_ = no_socket;
	int port_ = 0;
};

// A loopback port on which nothing listens, so connecting is refused. It
// stays bound while the object lives, so that no server of a test running
// side by side can take it in the meantime.
class closed_port {
public:
	closed_port();
	~closed_port();
	closed_port(const closed_port &) = delete;
	closed_port &operator=(const closed_port &) = delete;

	int port() const { return port_; }

private:
	net_socket socket_ = no_socket;
	int port_ = 0;
};
