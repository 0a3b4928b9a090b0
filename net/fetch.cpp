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
// the reply ended first, or the line grew past the size limit.
int skip_status_line(connection_record *connection, char *line, size_t size, reply_reader *reader)
{
	for (;;) {
		int length = read_line(connection, line, next_piece_size(reader, size));
		if (length == 0 || !note_reply_piece(reader, line, static_cast<size_t>(length)))
			return 0;
		if (line[length - 1] == '\n')
			return 1;
	}
}

// The reply's lines gathered on their way to the file into large writes:
// a library call for each line, each taking the stream's lock and writing
// in blocks of the stream's small buffer, would cost more than receiving
// them. Each line is read straight into the free end of the buffer, with
// the room of a reply line, so that it comes in the same pieces as ever.
constexpr size_t writer_buffer_size = 32 * 1024;

struct text_writer {
	FILE *file;
	char buffer[writer_buffer_size];
	size_t used;
};

void flush_text(text_writer &writer)
{
	if (writer.used > 0)
		fwrite(writer.buffer, 1, writer.used, writer.file);
	writer.used = 0;
}

// Room for the next line, with its NUL, at the buffer's free end.
char *room_for_line(text_writer &writer)
{
	if (sizeof writer.buffer - writer.used < reply_line_size)
		flush_text(writer);
	return writer.buffer + writer.used;
}

// Keeps the line of `length` bytes read into the room as text: the bytes
// up to its first NUL, as "%s" would write them.
void keep_line_text(text_writer &writer, size_t length)
{
	const char *line = writer.buffer + writer.used;
	const void *nul = memchr(line, '\0', length);
	if (nul != nullptr)
		length = static_cast<size_t>(static_cast<const char *>(nul) - line);
	writer.used += length;
}

} // namespace

int fetch_page(FILE *file, const char *url, reply_ending *ending)
{
	reply_ending unused;
	reply_reader reader;
	start_reply(&reader, ending != nullptr ? ending : &unused);
	if (!is_request_safe(url) || !parse_url(&target_record, url)) {
		report_on_standard_output(cannot_parse_url_text, url);
		return 0;
	}
	url_record endpoint;
	if (!select_endpoint(&target_record, &endpoint))
		return 0;
	connection_handle connection(open_connection(endpoint.host, endpoint.port));
	if (!connection) {
		report_on_standard_output(cannot_connect_text, target_record.host, target_record.port);
		return 0;
	}

	char request[request_size];
	snprintf(request, sizeof request, "GET %s://%s%s HTTP/1.0\r\n\r\n", target_record.scheme,
		 target_record.host, target_record.path);
	send_text(connection.get(), request);

	char line[reply_line_size];
	if (skip_status_line(connection.get(), line, sizeof line, &reader)) {
		text_writer writer{file, {}, 0};
		int length;
		// A piece that takes the reply past the size limit is not
		// written, and the connection is closed without reading on.
		while ((length = read_line(connection.get(), room_for_line(writer),
					   next_piece_size(&reader, reply_line_size))) > 0 &&
		       note_reply_piece(&reader, writer.buffer + writer.used, static_cast<size_t>(length)))
			keep_line_text(writer, static_cast<size_t>(length));
		flush_text(writer);
	}
	finish_reply(&reader, connection->receive_failed, connection->too_slow);
	return 1;
}
