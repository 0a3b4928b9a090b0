/*
 * Opens loopback sockets, waits for connections and sets the process state that the net tests
 * need, through POSIX calls. Both kinds of socket come from one helper, so they differ only in
 * whether listen is called. A caller gets the port number with the socket, connects to it, and
 * takes the other end from accept_within.
 */
#include "net_test_platform.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

static net_socket open_loopback_socket(int *port, bool listening)
{
	int fd = socket(AF_INET, SOCK_STREAM, 0);
	if (fd < 0)
		return no_socket;
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// Port 0 lets the system pick a free port at bind; getsockname below then reads the number
	// back.
	address.sin_port = 0;
	socklen_t length = sizeof address;
	if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
	    (listening && listen(fd, 4) != 0) ||
	    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
		close(fd);
		return no_socket;
	}
	*port = ntohs(address.sin_port);
	return fd;
}

net_socket open_loopback_listener(int *port)
{
	return open_loopback_socket(port, true);
}

net_socket open_loopback_bound_socket(int *port)
{
	return open_loopback_socket(port, false);
}

net_socket accept_within(net_socket listener, int timeout_ms)
{
	pollfd watched{static_cast<int>(listener), POLLIN, 0};
	if (poll(&watched, 1, timeout_ms) <= 0)
		return no_socket;
	int fd = accept(static_cast<int>(listener), nullptr, nullptr);
	if (fd < 0)
		return no_socket;
	int on = 1;
	setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
	return fd;
}

std::string digit_letter_loopback_name(std::string *)
{
	return "0x7f.0.0.1";
}

std::string resets_not_seen_reason()
{
	return "";
}

void reset_on_close(net_socket socket)
{
	// Lingering for zero seconds makes close drop unsent data and send a reset, so this must come
	// before the close.
	linger abort{1, 0};
	setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

int64_t process_cpu_ms()
{
	rusage usage{};
	getrusage(RUSAGE_SELF, &usage);
	// Microseconds are cut to whole milliseconds: 2 s and 345678 us give 2345.
	int64_t user = usage.ru_utime.tv_sec * 1000LL + usage.ru_utime.tv_usec / 1000;
	int64_t system = usage.ru_stime.tv_sec * 1000LL + usage.ru_stime.tv_usec / 1000;
	return user + system;
}

void set_proxy_variable(const char *value)
{
	if (value == nullptr)
		unsetenv("PROXY");
	else
		setenv("PROXY", value, 1);
}

bool empty_variable_can_be_set()
{
	return true;
}

std::string socket_error_text(socket_error error)
{
	switch (error) {
	case socket_error::timed_out:
		return strerror(ETIMEDOUT);
	case socket_error::refused:
		return strerror(ECONNREFUSED);
	case socket_error::reset:
		return strerror(ECONNRESET);
	case socket_error::unreachable:
		return strerror(ENETUNREACH);
	case socket_error::invalid_argument:
		// Leaves the switch for the EINVAL text below, which also answers a value outside the
		// enum.
		break;
	}
	return strerror(EINVAL);
}
