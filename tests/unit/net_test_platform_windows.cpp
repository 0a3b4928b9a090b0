/*
 * Gives the net tests the same sockets, waits and settings through Winsock and the Windows API.
 * The socket functions work only once Winsock has been started in the process. One helper makes
 * both the listening and the merely bound socket, and SOCKET handles are cast to net_socket on the
 * way out and back again on the way in.
 */
#include "net_test_platform.h"

#include <windows.h>
#include <winsock.h>

#include <cstdlib>
#include <cstring>

static net_socket open_loopback_socket(int *port, bool listening)
{
	SOCKET handle = socket(AF_INET, SOCK_STREAM, 0);
	if (handle == INVALID_SOCKET)
		return no_socket;
	sockaddr_in address;
	memset(&address, 0, sizeof address);
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	address.sin_port = 0;
	int length = sizeof address;
	if (bind(handle, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
	    (listening && listen(handle, 4) != 0) ||
	    getsockname(handle, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
		closesocket(handle);
		return no_socket;
	}
	*port = ntohs(address.sin_port);
	return static_cast<net_socket>(handle);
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
	SOCKET handle = static_cast<SOCKET>(listener);
	fd_set readable;
	FD_ZERO(&readable);
	FD_SET(handle, &readable);
	timeval limit;
	// Splits the wait into seconds and microseconds: 2500 ms becomes 2 and 500000. Winsock ignores
	// select's first argument, hence the 0 below.
	limit.tv_sec = timeout_ms / 1000;
	limit.tv_usec = (timeout_ms % 1000) * 1000;
	if (select(0, &readable, nullptr, nullptr, &limit) <= 0)
		return no_socket;
	SOCKET accepted = accept(handle, nullptr, nullptr);
	if (accepted == INVALID_SOCKET)
		return no_socket;
	BOOL on = TRUE;
	setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&on), sizeof on);
	return static_cast<net_socket>(accepted);
}

// Wine (8.0) gives 0 from recv on a connection that the peer reset, as
// for a normal close; Windows itself gives WSAECONNRESET.
std::string digit_letter_loopback_name(std::string *why)
{
	// Windows Sockets' gethostbyname (and Wine's) does not read the
	// hexadecimal form as an address.
	*why = "the system's name lookup does not read 0x7f.0.0.1";
	// The empty name says that there is none to try, so *why is filled on each call.
	return "";
}

std::string resets_not_seen_reason()
{
	HMODULE ntdll = GetModuleHandleA("ntdll.dll");
	// Wine's ntdll exports this function and Windows' does not. GetModuleHandleA adds no
	// reference, so there is nothing to free.
	if (ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr)
		return "Wine reports a reset connection as a normal close";
	return "";
}

void reset_on_close(net_socket socket)
{
	// On with a zero timeout: closesocket then resets the connection at once, so the option has to
	// be set before it.
	linger abort{1, 0};
	setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&abort),
		   sizeof abort);
}

int64_t process_cpu_ms()
{
	FILETIME created, ended, kernel, user;
	if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user))
		return 0;
	auto ticks = [](const FILETIME &time) {
		// Joins the two halves into one count: high 1 and low 5 give 4294967301. The low half is
		// unsigned, so it cannot spill sign bits into the high one.
		return (static_cast<int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
	};
	// FILETIME counts 100-nanosecond ticks.
	return (ticks(kernel) + ticks(user)) / 10000;
}

void set_proxy_variable(const char *value)
{
	// Setting "" removes the variable, which is what null asks for.
	_putenv_s("PROXY", value == nullptr ? "" : value);
}

bool empty_variable_can_be_set()
{
	return false;
}

std::string socket_error_text(socket_error error)
{
	// Stands for invalid_argument, which has no branch below.
	DWORD code = WSAEINVAL;
	if (error == socket_error::timed_out)
		code = WSAETIMEDOUT;
	else if (error == socket_error::refused)
		code = WSAECONNREFUSED;
	else if (error == socket_error::reset)
		code = WSAECONNRESET;
	else if (error == socket_error::unreachable)
		code = WSAENETUNREACH;
	char text[256];
	// No arguments are passed for inserts, so they must be ignored. The result is the length
	// without the closing NUL, or 0 on failure.
	DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
				      nullptr, code, 0, text, sizeof text, nullptr);
	// System messages end in a line break, which would spoil a comparison with a one-line report.
	// The length is tested first so that text[-1] is never read.
	while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
			      text[length - 1] == ' '))
		length--;
	if (length == 0)
		return "Winsock error " + std::to_string(code);
	return std::string(text, length);
}
