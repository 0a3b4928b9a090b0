// TCP connections to a host text and port, and the reply read back line
// by line through a 1,024-byte receive buffer.
#pragma once
#include "net/pacing.h"
#include "net/socket_io.h"

#include <cstddef>
#include <cstdint>

struct connection_record {
	net_socket socket_handle;
	int32_t read_pos;      // next byte of recv_buffer that read_line hands out
	int32_t fill_count;    // bytes that the last receive put into recv_buffer
	char recv_buffer[1024];
	bool reply_ended;      // the peer has closed, or a receive failed
	bool receive_failed;   // the reply ended on a failed receive, not a close
	bool too_slow;         // that failure was a receive window that brought too little
	int64_t received_count; // every byte received on this connection
	bool windows_started;  // the first receive window has begun
	int64_t window_waited_ms; // time spent waiting for the peer in the current window
	int64_t window_count;  // bytes received in the current window
};

// True when the read state of `connection` is sound: read_pos within the
// bytes of the last receive, which lie within recv_buffer, none held once
// the reply has ended, a failed receive only among the ends of a reply,
// and counts that never go below 0. read_line and read_block assert it
// on entry and on return.
bool connection_invariants_hold(const connection_record &connection);

// The receive window of the programs (receive_timeout_ms in force).
constexpr int default_receive_timeout_ms = receive_window_ms;

// A new connection to `host` on `port`, or null after its messages on
// standard error. Nothing is left open on failure.
// `role` says, on a terminal, which host it is (report_cannot_connect).
connection_record *open_connection(const char *host, int port, const char *role = nullptr);

// Sends `text` without its NUL in one send; returns what the send gave.
// The first receive window begins here.
int send_text(connection_record *connection, const char *text);

// Puts the next reply line, its line feed included, into `line` followed
// by a NUL and returns its length. A line that does not fit in `size`
// bytes comes in pieces of size - 1 bytes, in order. The bytes after the
// last line feed, when the reply ends, come as a last line without one.
// Returns 0 once the reply has ended (and on every later call). The
// first receive that fails (a reset), and a receive window of
// receive_timeout_ms that ends with fewer than rate_floor_bytes received
// in it (silence included: too_slow), are reported with the prefix
// "read" and end the reply, as a close of the peer does.
int read_line(connection_record *connection, char *line, size_t size);

// Hands out the bytes that the receive buffer still holds, at most
// `most`, receiving again first when it is used up (with the same
// receive windows and failures as read_line): points `bytes` at them in
// the buffer, where they stay until the next call, and returns their
// count. 0 once the reply has ended (and on every later call). Lines and
// line feeds are not looked at.
size_t read_block(connection_record *connection, size_t most, const char **bytes);

// Closes the socket and releases the record.
void close_connection(connection_record *connection);
