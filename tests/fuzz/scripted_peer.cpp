// net/socket_io.h and net/startup.h served from the script of
// scripted_peer.h: no operating-system call is made.
#include "scripted_peer.h"

#include "net/socket_io.h"
#include "net/startup.h"

#include <cstring>

namespace {

// Borrowed, not copied: the script must outlive every receive made from it.
const uint8_t *script_bytes = nullptr;
size_t script_size = 0;
size_t script_offset = 0;
// Once set, it stays set until the next start_scripted_peer, so bytes left in the script are never
// served.
bool closed = false;
int receive_count = 0;
std::string delivered;
std::string received;

constexpr uint8_t close_control = 0;
constexpr uint8_t failure_control = 255;
constexpr int block_unit = 5;

} // namespace

void start_scripted_peer(const uint8_t *script, size_t size)
{
	script_bytes = script;
	script_size = size;
	script_offset = 0;
	closed = false;
	receive_count = 0;
	delivered.clear();
	received.clear();
}

const std::string &peer_delivered()
{
	return delivered;
}

const std::string &peer_received()
{
	return received;
}

int peer_receive_count()
{
	return receive_count;
}

bool lookup_ipv4_host(const char *name, unsigned char address[4])
{
	// The NUL is left out of the comparison, so "found.example" matches as well as "found"; on a
	// miss the address stays unwritten.
	if (strncmp(name, scripted_known_host_prefix, sizeof scripted_known_host_prefix - 1) != 0)
		return false;
	const unsigned char known[4] = {10, 0, 0, 1};
	memcpy(address, known, sizeof known);
	return true;
}

net_socket open_tcp_socket()
{
	return 3;
}

bool connect_ipv4(net_socket, const unsigned char[4], uint16_t, int)
{
	return true;
}

int send_bytes(net_socket, const char *bytes, int length)
{
	if (length > 0)
		received.append(bytes, static_cast<size_t>(length));
	return length;
}

int receive_bytes(net_socket, char *buffer, int size, int)
{
	// Counted before any early return, so that a harness also notices a needless receive after the
	// close.
	receive_count++;
	if (closed || script_offset >= script_size || size <= 0) {
		closed = true;
		return 0;
	}
	uint8_t control = script_bytes[script_offset++];
	if (control == close_control) {
		closed = true;
		return 0;
	}
	// A failure leaves the peer open: the next receive goes on with the following control byte.
	if (control == failure_control)
		return -1;
	// Control 3 offers 15 bytes. If the caller asks for 10, the offset moves by 10 only, and the
	// eleventh byte is then taken as the next control byte.
	size_t length = static_cast<size_t>(control) * block_unit;
	if (length > static_cast<size_t>(size))
		length = static_cast<size_t>(size);
	if (length > script_size - script_offset)
		length = script_size - script_offset;
	// Only a control byte that ends the script gets here, since size and control are both above
	// zero.
	if (length == 0) {
		closed = true;
		return 0;
	}
	memcpy(buffer, script_bytes + script_offset, length);
	delivered.append(buffer, length);
	script_offset += length;
	return static_cast<int>(length);
}

void close_socket(net_socket)
{
}

void report_socket_error(const char *)
{
}

void report_invalid_argument(const char *)
{
}

void report_timed_out(const char *)
{
}

// The scripted peer needs no start-up.
int net_startup()
{
	return 1;
}
