/*
 * Plays the scripted peer of the net tests: a thread accepts one client, reads its request, sends
 * the chunks and closes. The request text is shared with the test's thread without a lock, so it
 * is read only after a join. The two smaller classes hold a loopback socket and need no thread.
 */
#include "net_loopback_server.h"

#include "net/startup.h"
#include "net_test_platform.h"

#include <chrono>

namespace {

constexpr int accept_timeout_ms = 5000;
constexpr int request_timeout_ms = 2000;
constexpr int silence_limit_ms = 10000;
constexpr size_t request_limit = 64 * 1024;

} // namespace

loopback_server::loopback_server(reply_script script) : script_(std::move(script))
{
	net_startup();
	listener_ = open_loopback_listener(&port_);
	// Started last, since serve() reads the script and the listener set before it.
	thread_ = std::thread([this] { serve(); });
}

loopback_server::~loopback_server()
{
	// Joined before the listener is closed, as serve() may still be accepting on it.
	if (thread_.joinable())
		thread_.join();
	if (listener_ != no_socket)
		close_socket(listener_);
}

const std::string &loopback_server::request()
{
	if (thread_.joinable())
		thread_.join();
	return request_;
}

void loopback_server::serve()
{
	if (listener_ == no_socket)
		return;
	net_socket peer = accept_within(listener_, accept_timeout_ms);
	if (peer == no_socket)
		return;
	if (script_.close_at_once) {
		close_socket(peer);
		return;
	}
	char block[1024];
	// The blank line may be split between two receives, so the whole text is searched.
	while (request_.find("\r\n\r\n") == std::string::npos && request_.size() < request_limit) {
		int received = receive_bytes(peer, block, sizeof block, request_timeout_ms);
		if (received <= 0)
			break;
		request_.append(block, received);
	}
	if (script_.before_reply)
		script_.before_reply();
	send_chunks(peer);
	if (script_.stay_silent) {
		// Wait for the client to give up and close.
		while (receive_bytes(peer, block, sizeof block, silence_limit_ms) > 0) {
		}
	}
	if (script_.reset_at_end)
		reset_on_close(peer);
	close_socket(peer);
}

void loopback_server::send_chunks(net_socket peer)
{
	for (size_t i = 0; i < script_.chunks.size(); i++) {
		// No wait before the first chunk: three chunks with a gap of 20 wait twice, 40 ms in all.
		if (i > 0 && script_.chunk_gap_ms > 0)
			std::this_thread::sleep_for(std::chrono::milliseconds(script_.chunk_gap_ms));
		const std::string &chunk = script_.chunks[i];
		for (size_t sent = 0; sent < chunk.size();) {
			int result = send_bytes(peer, chunk.data() + sent, static_cast<int>(chunk.size() - sent));
			if (result <= 0)
				return;
			sent += static_cast<size_t>(result);
		}
	}
}

quiet_listener::quiet_listener()
{
	net_startup();
	listener_ = open_loopback_listener(&port_);
}

quiet_listener::~quiet_listener()
{
	if (listener_ != no_socket)
		close_socket(listener_);
}

bool quiet_listener::someone_connected()
{
	// The system completes a connect before any accept, so an earlier one is still queued here.
	net_socket peer = accept_within(listener_, 50);
	if (peer == no_socket)
		return false;
	close_socket(peer);
	return true;
}

closed_port::closed_port()
{
	net_startup();
	socket_ = open_loopback_bound_socket(&port_);
}

closed_port::~closed_port()
{
	if (socket_ != no_socket)
		close_socket(socket_);
}
