#include "net/socket_io.h"

#include "common/reports/report.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

bool lookup_ipv4_host(const char *name, unsigned char address[4])
{
	addrinfo hints{};
	hints.ai_family = AF_INET;
	hints.ai_socktype = SOCK_STREAM;
	addrinfo *found = nullptr;
	if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr)
		return false;
	const sockaddr_in *first = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
	memcpy(address, &first->sin_addr, 4);
	freeaddrinfo(found);
	return true;
}

net_socket open_tcp_socket()
{
	int fd = socket(AF_INET, SOCK_STREAM, 0);
	return fd < 0 ? no_socket : fd;
}

// Waits until `events` can be had on `fd`. 1 when ready, 0 on timeout
// (errno set to ETIMEDOUT), -1 on failure.
static int wait_for(int fd, short events, int timeout_ms)
{
	pollfd watched{fd, events, 0};
	int ready;
	do {
		ready = poll(&watched, 1, timeout_ms);
	} while (ready < 0 && errno == EINTR);
	if (ready == 0)
		errno = ETIMEDOUT;
	return ready;
}

// Waits for a connect in progress on `fd` to end. True when connected, false
// with errno set: ETIMEDOUT when `timeout_ms` passed first.
static bool finish_connect(int fd, int timeout_ms)
{
	if (wait_for(fd, POLLOUT, timeout_ms) <= 0)
		return false;
	int error = 0;
	socklen_t length = sizeof error;
	if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
		return false;
	errno = error;
	return error == 0;
}

// The connect is started without blocking, so that its wait is bounded.
bool connect_ipv4(net_socket socket, const unsigned char address[4], uint16_t port, int timeout_ms)
{
	sockaddr_in server{};
	server.sin_family = AF_INET;
	server.sin_port = htons(port);
	memcpy(&server.sin_addr, address, 4);
	int fd = static_cast<int>(socket);
	int flags = fcntl(fd, F_GETFL);
	if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
		return false;
	int connected = connect(fd, reinterpret_cast<const sockaddr *>(&server), sizeof server) == 0;
	if (!connected && errno == EINPROGRESS)
		connected = finish_connect(fd, timeout_ms);
	int error = errno;
	if (fcntl(fd, F_SETFL, flags) != 0)
		return false;
	errno = error;
	return connected;
}

int send_bytes(net_socket socket, const char *bytes, int length)
{
	// MSG_NOSIGNAL: a peer that has closed gives EPIPE, not SIGPIPE.
	return static_cast<int>(send(static_cast<int>(socket), bytes, length, MSG_NOSIGNAL));
}

static ssize_t receive_once(int fd, char *buffer, int size, int flags)
{
	ssize_t received;
	do {
		received = recv(fd, buffer, size, flags);
	} while (received < 0 && errno == EINTR);
	return received;
}

// Bytes that are already there are taken at once; only a socket with
// nothing to report is waited on, so a fast reply costs one call per
// receive.
int receive_bytes(net_socket socket, char *buffer, int size, int timeout_ms)
{
	int fd = static_cast<int>(socket);
	ssize_t received = receive_once(fd, buffer, size, MSG_DONTWAIT);
	if (received >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
		return static_cast<int>(received);
	int ready = wait_for(fd, POLLIN, timeout_ms);
	if (ready == 0)
		return receive_timed_out;
	if (ready < 0)
		return -1;
	return static_cast<int>(receive_once(fd, buffer, size, 0));
}

void close_socket(net_socket socket)
{
	close(static_cast<int>(socket));
}

void report_socket_error(const char *prefix)
{
	int error = errno;
	report_error(prefix, error);
}

void report_invalid_argument(const char *prefix)
{
	report_error(prefix, EINVAL);
}

void report_timed_out(const char *prefix)
{
	report_error(prefix, ETIMEDOUT);
}
