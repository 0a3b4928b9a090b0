#include "net/connection.h"

#include "common/ascii.h"
#include "common/report.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int receive_timeout_ms = default_receive_timeout_ms;

namespace {

// Reads one number as "%d" does (leading white space, an optional sign, at
// least one digit) and keeps its low 8 bits. Arithmetic wraps instead of
// overflowing, which leaves the low 8 bits of every number that fits in
// an int as they are.
const char *read_address_byte(const char *text, unsigned char *byte)
{
	while (is_space(*text))
		text++;
	bool negative = *text == '-';
	if (*text == '+' || *text == '-')
		text++;
	if (!is_digit(*text))
		return nullptr;
	uint32_t value = 0;
	for (; is_digit(*text); text++)
		value = value * 10 + static_cast<uint32_t>(*text - '0');
	if (negative)
		value = 0 - value;
	*byte = static_cast<unsigned char>(value & 0xff);
	return text;
}

// Reads "%d.%d.%d.%d"; whatever follows the fourth number is ignored.
int read_dotted_address(const char *text, unsigned char address[4])
{
	for (int i = 0; i < 4; i++) {
		if (i > 0 && *text++ != '.')
			return 0;
		text = read_address_byte(text, &address[i]);
		if (text == nullptr)
			return 0;
	}
	return 1;
}

void report_refused(const char *host, int port)
{
	fprintf(stderr, cannot_connect_note, host, port);
}

} // namespace

int read_host_address(const char *host, unsigned char address[4])
{
	int found;
	if (host[0] == '\0')
		found = 0;
	else if (is_letter(host[1]))
		found = lookup_ipv4_host(host, address);
	else
		found = read_dotted_address(host, address);
	if (!found)
		fprintf(stderr, "cannot find host '%s' in database\n", host);
	return found;
}

connection_record *open_connection(const char *host, int port)
{
	unsigned char address[4];
	if (!read_host_address(host, address))
		return nullptr;
	if (port < 1 || port > 65535) {
		report_invalid_argument("connect");
		report_refused(host, port);
		return nullptr;
	}
	net_socket socket = open_tcp_socket();
	if (socket == no_socket) {
		report_socket_error("socket");
		return nullptr;
	}
	if (!connect_ipv4(socket, address, static_cast<uint16_t>(port))) {
		report_socket_error("connect");
		report_refused(host, port);
		close_socket(socket);
		return nullptr;
	}
	// Not alloc_or_exit: running short here fails this download only.
	auto *connection = static_cast<connection_record *>(calloc(1, sizeof(connection_record)));
	if (connection == nullptr) {
		fputs("No memory for server structure\n", stderr);
		close_socket(socket);
		return nullptr;
	}
	connection->socket_handle = socket;
	return connection;
}

int send_text(connection_record *connection, const char *text)
{
	return send_bytes(connection->socket_handle, text, static_cast<int>(strlen(text)));
}

namespace {

// Refills recv_buffer once it is used up. Returns 0 when the reply has
// ended: the peer closed, or the receive failed. A failed receive is
// not tried again: a peer that reset the connection has nothing more to
// give, and one that stayed silent for a whole wait would most likely
// stay silent for the next.
int refill(connection_record *connection)
{
	int received = receive_bytes(connection->socket_handle, connection->recv_buffer,
				     sizeof connection->recv_buffer, receive_timeout_ms);
	if (received > 0) {
		connection->fill_count = received;
		connection->read_pos = 0;
		connection->received_count += received;
		return 1;
	}
	if (received < 0) {
		report_socket_error("read");
		connection->receive_failed = true;
	}
	connection->read_pos = connection->fill_count = 0;
	connection->reply_ended = true;
	return 0;
}

} // namespace

int read_line(connection_record *connection, char *line, size_t size)
{
	if (size < 2)
		return 0;
	if (size > INT_MAX)
		size = INT_MAX;
	size_t length = 0;
	for (;;) {
		if (connection->reply_ended)
			return 0;
		if (connection->read_pos == connection->fill_count && !refill(connection))
			return 0;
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
			return static_cast<int>(length);
		}
	}
}

void close_connection(connection_record *connection)
{
	close_socket(connection->socket_handle);
	free(connection);
}
