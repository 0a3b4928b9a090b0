#include "net/fetch.h"

#include "common/reports/report.h"
#include "net/connection.h"
#include "net/reply_text.h"
#include "net/request_safety.h"
#include "net/url.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// "GET " + "://" + " HTTP/1.0\r\n\r\n" around scheme, host and path.
constexpr size_t request_size =
	sizeof url_record::scheme + sizeof url_record::host + sizeof url_record::path + 24;

struct connection_closer {
	void operator()(connection_record *connection) const { close_connection(connection); }
};
using connection_handle = std::unique_ptr<connection_record, connection_closer>;

// Reads the status line, all of it even when it comes in pieces, into
// `line` of `size` bytes a piece at a time, and drops it. Returns false when
// the reply ended first, or the line grew past the size limit.
bool skip_status_line(connection_record *connection, char *line, size_t size, reply_reader *reader)
{
	for (;;) {
		int length = read_line(connection, line, next_piece_size(reader, size));
		if (length == 0 || !note_reply_piece(reader, line, static_cast<size_t>(length)))
			return false;
		if (line[length - 1] == '\n')
			return true;
	}
}

// Writes the header lines, the empty line that ends them included, line
// by line, so that the reader sees each of them. False when the reply ended
// first, or grew past the size limit: a piece that takes it past is not
// written, and the connection is closed without reading on.
bool write_header_lines(connection_record *connection, reply_reader *reader, text_writer *writer)
{
	while (!reader->ending->header_ended) {
		char *room = room_for_line(writer);
		int length = read_line(connection, room, next_piece_size(reader, reply_line_size));
		if (length == 0 || !note_reply_piece(reader, room, static_cast<size_t>(length)))
			return false;
		keep_line_text(writer, static_cast<size_t>(length));
	}
	return true;
}

// Writes the body a receive at a time, up to the size limit and not one
// byte past it.
void write_body(connection_record *connection, reply_reader *reader, text_writer *writer)
{
	const char *bytes;
	size_t count;
	while ((count = read_block(connection, body_bytes_wanted(reader, sizeof connection->recv_buffer),
				   &bytes)) > 0) {
		size_t kept = note_body_bytes(reader, count);
		keep_block_text(writer, bytes, kept);
		if (kept < count)
			return;
	}
}

} // namespace

fetch_outcome fetch_page(FILE *file, const char *url, reply_ending *ending)
{
	reply_ending unused;
	reply_reader reader;
	start_reply(&reader, ending != nullptr ? ending : &unused);
	if (!is_request_safe(url) || !parse_url(&target_record, url)) {
		report_on_standard_output(cannot_parse_url_text, url);
		return fetch_outcome::no_request;
	}
	url_record endpoint;
	if (!select_endpoint(&target_record, &endpoint))
		return fetch_outcome::no_request;
	// select_endpoint took the proxy when PROXY is set.
	bool through_proxy = getenv("PROXY") != nullptr;
	connection_handle connection(
		open_connection(endpoint.host, endpoint.port, through_proxy ? proxy_role : page_host_role));
	if (!connection) {
		report_cannot_connect_on_standard_output(target_record.host, target_record.port, through_proxy);
		return fetch_outcome::no_request;
	}

	char request[request_size];
	snprintf(request, sizeof request, "GET %s://%s%s HTTP/1.0\r\n\r\n", target_record.scheme,
		 target_record.host, target_record.path);
	send_text(connection.get(), request);

	char line[reply_line_size];
	if (skip_status_line(connection.get(), line, sizeof line, &reader)) {
		text_writer writer;
		start_text_writer(&writer, file);
		if (write_header_lines(connection.get(), &reader, &writer))
			write_body(connection.get(), &reader, &writer);
		flush_text(&writer);
	}
	finish_reply(&reader, connection->receive_failed, connection->too_slow);
	return fetch_outcome::reply_ended;
}
