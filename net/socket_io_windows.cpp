/*
 * Carries TCP over IPv4 on Winsock for callers that hold a net_socket instead of a SOCKET. A
 * caller looks up an address, opens a socket, connects it, exchanges bytes and closes it; a failed
 * connect leaves the socket open, still the caller's to close. The reason for a failed socket call
 * stays in Winsock's last error, which report_socket_error turns into text, so it must be called
 * before another Winsock call replaces that error.
 */
#include "net/socket_io.h"

#include "common/reports/report.h"

#include <windows.h>
#include <winsock.h>

#include <cstdio>
#include <cstring>

bool lookup_ipv4_host(const char *name, unsigned char address[4])
{
	const hostent *found = gethostbyname(name);
	if (found == nullptr || found->h_addrtype != AF_INET || found->h_length != 4 ||
	    found->h_addr_list[0] == nullptr)
		return false;
	// The hostent belongs to Winsock and a later lookup may overwrite it, so the address is copied
	// out, still in network byte order.
	memcpy(address, found->h_addr_list[0], 4);
	return true;
}

net_socket open_tcp_socket()
{
	SOCKET handle = socket(AF_INET, SOCK_STREAM, 0);
	return handle == INVALID_SOCKET ? no_socket : static_cast<net_socket>(handle);
}

// Waits for a connect in progress on `handle` to end: writable when it
// succeeded, in the exception set when it failed. true when connected, false
// with the error set: WSAETIMEDOUT when `timeout_ms` passed first.
static bool finish_connect(SOCKET handle, int timeout_ms)
{
	fd_set writable;
	fd_set failed;
	FD_ZERO(&writable);
	FD_SET(handle, &writable);
	FD_ZERO(&failed);
	FD_SET(handle, &failed);
	timeval limit;
	// Seconds and microseconds: 2500 ms gives 2 s and 500000 us.
	limit.tv_sec = timeout_ms / 1000;
	limit.tv_usec = (timeout_ms % 1000) * 1000;
	int ready = select(0, nullptr, &writable, &failed, &limit);
	// A select that runs out of time sets no error, so one is set here; a negative result keeps
	// the error of select itself.
	if (ready == 0)
		WSASetLastError(WSAETIMEDOUT);
	if (ready <= 0)
		return false;
	if (FD_ISSET(handle, &writable))
		return true;
	// The exception set tells only that the connect failed; SO_ERROR holds the reason. A reason of
	// 0 is replaced, so that a failure is not reported as success.
	int error = 0;
	int length = sizeof error;
	if (getsockopt(handle, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&error), &length) != 0)
		return false;
	WSASetLastError(error != 0 ? error : WSAECONNREFUSED);
	return false;
}

// The connect is started without blocking, so that its wait is bounded.
bool connect_ipv4(net_socket socket, const unsigned char address[4], uint16_t port, int timeout_ms)
{
	sockaddr_in server;
	memset(&server, 0, sizeof server);
	server.sin_family = AF_INET;
	server.sin_port = htons(port);
	memcpy(&server.sin_addr, address, 4);
	SOCKET handle = static_cast<SOCKET>(socket);
	u_long non_blocking = 1;
	if (ioctlsocket(handle, FIONBIO, &non_blocking) != 0)
		return false;
	int connected = connect(handle, reinterpret_cast<const sockaddr *>(&server), sizeof server) == 0;
	if (!connected && WSAGetLastError() == WSAEWOULDBLOCK)
		connected = finish_connect(handle, timeout_ms);
	// Going back to blocking mode may change the last error, so the outcome of the connect is kept
	// across it. If that switch fails, even a connected socket counts as failed.
	int error = WSAGetLastError();
	u_long blocking = 0;
	if (ioctlsocket(handle, FIONBIO, &blocking) != 0)
		return false;
	WSASetLastError(error);
	return connected;
}

int send_bytes(net_socket socket, const char *bytes, int length)
{
	return send(static_cast<SOCKET>(socket), bytes, length, 0);
}

int receive_bytes(net_socket socket, char *buffer, int size, int timeout_ms)
{
	SOCKET handle = static_cast<SOCKET>(socket);
	fd_set readable;
	FD_ZERO(&readable);
	FD_SET(handle, &readable);
	timeval limit;
	limit.tv_sec = timeout_ms / 1000;
	limit.tv_usec = (timeout_ms % 1000) * 1000;
	int ready = select(0, &readable, nullptr, nullptr, &limit);
	if (ready == 0) {
		WSASetLastError(WSAETIMEDOUT);
		return receive_timed_out;
	}
	if (ready < 0)
		return SOCKET_ERROR;
	// Gives the bytes read, 0 once the peer has closed its side, or SOCKET_ERROR.
	return recv(handle, buffer, size, 0);
}

void close_socket(net_socket socket)
{
	closesocket(static_cast<SOCKET>(socket));
}

// Prints the system's text for a Winsock error code, without the line end
// that the system puts after it.
static void report_error_code(const char *prefix, int code)
{
	char text[256];
	DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
				      nullptr, static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
	while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
			      text[length - 1] == ' '))
		length--;
	// Reached with 0 when the system has no text for the code, or nothing but line ends and
	// spaces.
	if (length == 0)
		snprintf(text, sizeof text, "Winsock error %d", code);
	else
		text[length] = '\0';
	report_error_text(prefix, text);
}

void report_socket_error(const char *prefix)
{
	report_error_code(prefix, WSAGetLastError());
}

void report_invalid_argument(const char *prefix)
{
	report_error_code(prefix, WSAEINVAL);
}

void report_timed_out(const char *prefix)
{
	report_error_code(prefix, WSAETIMEDOUT);
}
