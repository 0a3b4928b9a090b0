#include "net/connection.h"

#include "common/reports/report.h"
#include "net/clock.h"
#include "net/host_address.h"

#include <cassert>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

connection_record *open_connection(const char *host, int port, const char *role)
{
	unsigned char address[4];
	if (!read_host_address(host, address))
		return nullptr;
	if (port < 1 || port > 65535) {
		report_invalid_argument("connect");
		report_cannot_connect(host, port, role);
		return nullptr;
	}
	net_socket socket = open_tcp_socket();
	if (socket == no_socket) {
		report_socket_error("socket");
		return nullptr;
	}
	// A connect that does not complete within a receive window fails as
	// a refused one does.
	if (!connect_ipv4(socket, address, static_cast<uint16_t>(port), receive_timeout_ms)) {
		report_socket_error("connect");
		report_cannot_connect(host, port, role);
		close_socket(socket);
		return nullptr;
	}
	// Not alloc_or_exit: running short here fails this download only.
	auto *connection = static_cast<connection_record *>(calloc(1, sizeof(connection_record)));
	if (connection == nullptr) {
		report_line("No memory for server structure");
		close_socket(socket);
		return nullptr;
	}
	connection->socket_handle = socket;
	return connection;
}

namespace {

void start_receive_windows(connection_record *connection)
{
	connection->windows_started = true;
	connection->window_waited_ms = 0;
	connection->window_count = 0;
}

// Moves on to the next window once the current one has been waited
// through. False when it brought fewer than rate_floor_bytes: the peer is too
// slow to wait for.
bool pass_ended_window(connection_record *connection)
{
	if (connection->window_waited_ms < receive_timeout_ms)
		return true;
	if (connection->window_count < rate_floor_bytes)
		return false;
	connection->window_waited_ms = 0;
	connection->window_count = 0;
	return true;
}

// A wait for the peer's bytes, at most what is left of the window; the
// time it took counts towards the window. A wait that ended without a
// byte counts as all it was given, however coarse the clock, so that the
// window always ends.
int wait_in_window(connection_record *connection)
{
	int64_t left = receive_timeout_ms - connection->window_waited_ms;
	int64_t started = monotonic_ms();
	int received = receive_bytes(connection->socket_handle, connection->recv_buffer,
				     sizeof connection->recv_buffer, static_cast<int>(left));
	int64_t waited = monotonic_ms() - started;
	if (received == receive_timed_out && waited < left)
		waited = left;
	connection->window_waited_ms += waited;
	return received;
}

void end_reply(connection_record *connection)
{
	connection->read_pos = connection->fill_count = 0;
	connection->reply_ended = true;
}

// One receive: of the bytes that are there already, or, when none are,
// a wait for more until the current window has been waited through, where
// its count is judged. A window is made of the time spent waiting for the
// peer alone: the program's own pace (writing the file, a busy machine
// that runs it late) is never taken for the peer's.
int receive_in_window(connection_record *connection)
{
	int received = receive_bytes(connection->socket_handle, connection->recv_buffer,
				     sizeof connection->recv_buffer, 0);
	while (received == receive_timed_out) {
		if (!pass_ended_window(connection)) {
			report_timed_out("read");
			connection->too_slow = true;
			return -1;
		}
		received = wait_in_window(connection);
	}
	if (received < 0)
		report_socket_error("read");
	return received;
}

// Refills recv_buffer once it is used up. Returns false when the reply has
// ended: the peer closed, a receive failed, or a receive window ended
// short (each failure reported). A failed receive is not tried again: a
// peer that reset the connection has nothing more to give.
bool refill(connection_record *connection)
{
	if (!connection->windows_started)
		start_receive_windows(connection);
	int received = receive_in_window(connection);
	if (received > 0) {
		connection->fill_count = received;
		connection->read_pos = 0;
		connection->received_count += received;
		connection->window_count += received;
		return true;
	}
	if (received < 0)
		connection->receive_failed = true;
	end_reply(connection);
	return false;
}

} // namespace

bool connection_invariants_hold(const connection_record &connection)
{
	bool buffer_ok = 0 <= connection.read_pos && connection.read_pos <= connection.fill_count &&
			 connection.fill_count <= static_cast<int32_t>(sizeof connection.recv_buffer);
	bool ending_ok = (!connection.reply_ended || connection.fill_count == 0) &&
			 (!connection.receive_failed || connection.reply_ended) &&
			 (!connection.too_slow || connection.receive_failed);
	return buffer_ok && ending_ok && connection.received_count >= 0 && connection.window_count >= 0;
}

int send_text(connection_record *connection, const char *text)
{
	start_receive_windows(connection);
	return send_bytes(connection->socket_handle, text, static_cast<int>(strlen(text)));
}

int read_line(connection_record *connection, char *line, size_t size)
{
	assert(connection != nullptr && connection_invariants_hold(*connection));
	if (size < 2)
		return 0;
	if (size > INT_MAX)
		size = INT_MAX;
	size_t length = 0;
	for (;;) {
		// What came after the last line feed is the reply's last line.
		if (connection->reply_ended ||
		    (connection->read_pos == connection->fill_count && !refill(connection))) {
			line[length] = '\0';
			assert(connection_invariants_hold(*connection));
			return static_cast<int>(length);
		}
		// Takes the buffered bytes up to and with a line feed, as many
		// as the line has room for.
		const char *from = connection->recv_buffer + connection->read_pos;
		size_t held = static_cast<size_t>(connection->fill_count - connection->read_pos);
		size_t room = size - 1 - length;
		size_t taken = held < room ? held : room;
		const void *feed = memchr(from, '\n', taken);
		if (feed != nullptr)
			taken = static_cast<size_t>(static_cast<const char *>(feed) - from) + 1;
		memcpy(line + length, from, taken);
		length += taken;
		connection->read_pos += static_cast<int32_t>(taken);
		if (feed != nullptr || length == size - 1) {
			line[length] = '\0';
			assert(connection_invariants_hold(*connection));
			return static_cast<int>(length);
		}
	}
}

size_t read_block(connection_record *connection, size_t most, const char **bytes)
{
	assert(connection != nullptr && connection_invariants_hold(*connection));
	if (connection->reply_ended ||
	    (connection->read_pos == connection->fill_count && !refill(connection)))
		return 0;
	size_t held = static_cast<size_t>(connection->fill_count - connection->read_pos);
	size_t taken = held < most ? held : most;
	*bytes = connection->recv_buffer + connection->read_pos;
	connection->read_pos += static_cast<int32_t>(taken);
	assert(connection_invariants_hold(*connection));
	return taken;
}

void close_connection(connection_record *connection)
{
	close_socket(connection->socket_handle);
	free(connection);
}
