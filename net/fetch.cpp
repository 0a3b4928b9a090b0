#include "net/fetch.h"

#include "common/report.h"
#include "net/connection.h"
#include "net/request_safety.h"
#include "net/url.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Holds a line of the reply with its line feed and the NUL after it.
constexpr size_t reply_line_size = 4096;

// "GET " + "://" + " HTTP/1.0\r\n\r\n" around scheme, host and path.
constexpr size_t request_size =
	sizeof url_record::scheme + sizeof url_record::host + sizeof url_record::path + 24;

struct connection_closer {
	void operator()(connection_record *connection) const { close_connection(connection); }
};
using connection_handle = std::unique_ptr<connection_record, connection_closer>;

// Reads the status line, all of it even when it comes in pieces, into
// `line` of `size` bytes a piece at a time, and drops it. Returns 0 when
// the reply ended first.
int skip_status_line(connection_record *connection, char *line, size_t size, reply_reader *reader)
{
	for (;;) {
		int length = read_line(connection, line, size);
		if (length == 0)
			return 0;
		note_reply_piece(reader, line, static_cast<size_t>(length));
		if (line[length - 1] == '\n')
			return 1;
	}
}

} // namespace

int fetch_page(FILE *file, const char *url, reply_ending *ending)
{
	reply_ending unused;
	reply_reader reader;
	start_reply(&reader, ending != nullptr ? ending : &unused);
	if (!is_request_safe(url) || !parse_url(&target_record, url)) {
		printf(cannot_parse_url_text, url);
		return 0;
	}
	url_record endpoint;
	if (!select_endpoint(&target_record, &endpoint))
		return 0;
	connection_handle connection(open_connection(endpoint.host, endpoint.port));
	if (!connection) {
		printf(cannot_connect_text, target_record.host, target_record.port);
		return 0;
	}

	char request[request_size];
	snprintf(request, sizeof request, "GET %s://%s%s HTTP/1.0\r\n\r\n", target_record.scheme,
		 target_record.host, target_record.path);
	send_text(connection.get(), request);

	char line[reply_line_size];
	if (skip_status_line(connection.get(), line, sizeof line, &reader)) {
		for (int length; (length = read_line(connection.get(), line, sizeof line)) > 0;) {
			note_reply_piece(&reader, line, static_cast<size_t>(length));
			fprintf(file, "%s", line);
		}
	}
	finish_reply(&reader, connection->received_count, connection->receive_failed);
	return 1;
}
