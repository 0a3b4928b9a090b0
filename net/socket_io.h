// The platform's TCP sockets, IPv4 only: the few calls that the
// connection layer makes, one source file per platform.
#pragma once
#include <cstdint>

// A socket handle wide enough for every platform's handle type.
using net_socket = std::intptr_t;
constexpr net_socket no_socket = -1;

// Looks `name` up and puts its first IPv4 address, in network order, into
// `address`. Returns true when found, false otherwise (nothing printed).
bool lookup_ipv4_host(const char *name, unsigned char address[4]);

// A new TCP stream socket, or no_socket with the error left for
// report_socket_error.
net_socket open_tcp_socket();

// Connects to `address` (network order) on `port`, waiting at most
// `timeout_ms` for the connection to complete: a peer that drops the
// connection requests (a full accept queue, a firewall) fails it with
// the platform's error for a timed-out operation. Returns true when
// connected, false with the error left for report_socket_error. The socket
// is blocking again either way.
bool connect_ipv4(net_socket socket, const unsigned char address[4], uint16_t port, int timeout_ms);

// One send of `length` bytes; returns what the platform's send returns.
// A peer that has gone away never ends the process.
int send_bytes(net_socket socket, const char *bytes, int length);

// What receive_bytes gives when no byte came within its wait.
constexpr int receive_timed_out = -2;

// One receive of at most `size` bytes: the count received, 0 when the
// peer has closed, receive_timed_out when no byte came within
// `timeout_ms` (0: none waiting), another negative value when the receive
// failed, with the error left for report_socket_error.
int receive_bytes(net_socket socket, char *buffer, int size, int timeout_ms);

void close_socket(net_socket socket);

// Prints "prefix: <text of the last socket error>\n" on standard error.
void report_socket_error(const char *prefix);

// Prints "prefix: <the platform's text for an invalid argument>\n" on
// standard error.
void report_invalid_argument(const char *prefix);

// Prints "prefix: <the platform's text for a timed-out operation>\n" on
// standard error.
void report_timed_out(const char *prefix);
