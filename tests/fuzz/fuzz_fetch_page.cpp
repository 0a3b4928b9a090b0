// fetch_page against a scripted peer (scripted_peer.h). The input is a
// URL line, then optionally a byte 1 and a PROXY line, then the script
// of the reply's receives. The request must be the one request line and
// the empty line, and the file must hold the reply after its status
// line, each line up to its first NUL, the unended last line too; the
// record of how the reply ended must be sound. The file, the record and
// the receives made must also be those of the download that takes every
// line of the body through read_line, as the header lines are, with the
// size limit in force and with limits at and around the reply's size.
#include "fuzz_support.h"
#include "net/connection.h"
#include "net/fetch.h"
#include "net/pacing.h"
#include "net/reply_rule.h"
#include "net/url.h"
#include "scripted_peer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr size_t reply_piece_size = 4095; // fetch_page's line buffer less its NUL

// Cuts the reply as read_line does with fetch_page's buffer and gives
// what fetch_page writes of it.
std::string expected_file(const std::string &reply)
{
	std::string written;
	bool status_line_done = false;
	size_t start = 0;
	while (start < reply.size()) {
		size_t end = reply.find('\n', start);
		size_t length = end == std::string::npos ? std::string::npos : end + 1 - start;
		if (length == std::string::npos || length > reply_piece_size)
			length = std::min(reply_piece_size, reply.size() - start);
		std::string piece = reply.substr(start, length);
		start += length;
		if (!status_line_done) {
			status_line_done = piece.back() == '\n';
			continue;
		}
		written += piece.c_str();
	}
	return written;
}

struct download {
	fetch_outcome fetched = fetch_outcome::no_request;
	std::string written;
	reply_ending ending{};
	int receives = 0;
	std::string delivered;
};

bool same_download(const download &a, const download &b)
{
	return a.fetched == b.fetched && a.written == b.written &&
	       memcmp(&a.ending, &b.ending, sizeof a.ending) == 0 && a.receives == b.receives &&
	       a.delivered == b.delivered;
}

std::string written_text(FILE *file, char *&content, size_t &content_size)
{
	fclose(file);
	std::string written(content, content_size);
	free(content);
	return written;
}

download fetch_with_fetch_page(const std::string &url, const uint8_t *script, size_t size)
{
	download result;
	start_scripted_peer(script, size);
	char *content = nullptr;
	size_t content_size = 0;
	FILE *file = open_memstream(&content, &content_size);
	FUZZ_CHECK(file != nullptr);
	result.fetched = fetch_page(file, url.c_str(), &result.ending);
	result.written = written_text(file, content, content_size);
	result.receives = peer_receive_count();
	result.delivered = peer_delivered();
	return result;
}

// The download as it was when the body, too, came line by line through
// read_line into the reply line buffer, each piece written up to its
// first NUL: the oracle of fetch_page's block path. It connects as
// fetch_page does (no lookup: the scripted peer takes any host).
download fetch_line_by_line(const uint8_t *script, size_t size)
{
	download result;
	start_scripted_peer(script, size);
	reply_reader reader;
	start_reply(&reader, &result.ending);
	connection_record *connection = open_connection("10.0.0.1", 80);
	FUZZ_CHECK(connection != nullptr);
	send_text(connection, "GET / HTTP/1.0\r\n\r\n");
	result.fetched = fetch_outcome::reply_ended;
	char line[reply_piece_size + 1];
	bool status_line_done = false;
	int length;
	while ((length = read_line(connection, line, next_piece_size(&reader, sizeof line))) > 0 &&
	       note_reply_piece(&reader, line, static_cast<size_t>(length))) {
		if (status_line_done)
			result.written += line;
		status_line_done = status_line_done || line[length - 1] == '\n';
	}
	finish_reply(&reader, connection->receive_failed, connection->too_slow);
	close_connection(connection);
	result.receives = peer_receive_count();
	result.delivered = peer_delivered();
	return result;
}

// Compares fetch_page with the line-by-line download under `limit`.
void check_against_lines(const std::string &url, const uint8_t *script, size_t size, int64_t limit)
{
	int64_t kept_limit = reply_size_limit;
	reply_size_limit = limit;
	download blocks = fetch_with_fetch_page(url, script, size);
	download lines = fetch_line_by_line(script, size);
	reply_size_limit = kept_limit;
	FUZZ_CHECK(same_download(blocks, lines));
}

// Takes bytes of the input up to a line feed (not included).
std::string take_line(const uint8_t *&data, size_t &size)
{
	const uint8_t *end = static_cast<const uint8_t *>(memchr(data, '\n', size));
	size_t length = end ? static_cast<size_t>(end - data) : size;
	std::string line(reinterpret_cast<const char *>(data), length);
	size_t taken = end ? length + 1 : length;
	data += taken;
	size -= taken;
	return line.c_str();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	silence_stdout();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	std::string url = take_line(data, size);
	if (size > 0 && data[0] == 1) {
		data++;
		size--;
		std::string proxy = take_line(data, size);
		set_proxy(proxy.c_str());
	} else {
		set_proxy(nullptr);
	}
	memset(&target_record, 0, sizeof target_record);
	start_scripted_peer(data, size);

	char *content = nullptr;
	size_t content_size = 0;
	FILE *file = open_memstream(&content, &content_size);
	FUZZ_CHECK(file != nullptr);
	reply_ending ending;
	fetch_outcome fetched = fetch_page(file, url.c_str(), &ending);
	fclose(file);
	std::string written(content, content_size);
	free(content);

	const std::string &request = peer_received();
	if (fetched == fetch_outcome::no_request) {
		FUZZ_CHECK(request.empty());
		FUZZ_CHECK(written.empty());
		return 0;
	}
	std::string expected_request = std::string("GET ") + target_record.scheme + "://" +
				       target_record.host + target_record.path + " HTTP/1.0\r\n\r\n";
	FUZZ_CHECK(request == expected_request);
	FUZZ_CHECK(request.find_first_of(std::string("\r\n\0", 3)) == request.size() - 4);
	FUZZ_CHECK(written == expected_file(peer_delivered()));

	// The same bytes, record and receives as the line-by-line download,
	// also where the size limit cuts the reply: just before its end, at
	// its end, and just after, at the status line, and within it.
	const std::string delivered = peer_delivered();
	size_t status_end = delivered.find('\n');
	int64_t after_status =
		status_end == std::string::npos ? 0 : static_cast<int64_t>(delivered.size() - status_end - 1);
	const int64_t limits[] = {reply_size_limit, after_status - 1, after_status, after_status + 1,
				  after_status / 2, after_status / 3 + 4095, 0, 1};
	for (int64_t limit : limits) {
		if (limit >= 0)
			check_against_lines(url, data, size, limit);
	}

	// The ending holds only what the reply said, and a status text that
	// is safe to print.
	FUZZ_CHECK(ending.status_code >= 0 && ending.status_code <= 999);
	size_t text_length = strnlen(ending.status_text, sizeof ending.status_text);
	FUZZ_CHECK(text_length < sizeof ending.status_text);
	for (size_t i = 0; i < text_length; i++) {
		unsigned char byte = static_cast<unsigned char>(ending.status_text[i]);
		FUZZ_CHECK(byte >= ' ' && byte != 127);
	}
	FUZZ_CHECK(!ending.length_met || (ending.length_given && ending.header_ended));
	FUZZ_CHECK(ending.status_code != 0 || ending.status_text[0] == '\0');
	FUZZ_CHECK(!(ending.length_given && ending.length_unreadable));

	// A reply passes the rule only with all its conditions, and one that
	// fails it has a reason to print.
	reply_reason reason;
	const char *failure = reply_failure(&ending, &reason);
	if (failure == nullptr)
		FUZZ_CHECK(ending.status_code == 200 && ending.peer_closed && ending.header_ended &&
			   !ending.transfer_coded && !ending.length_unreadable && !ending.over_limit &&
			   (!ending.length_given || ending.length_met));
	else
		FUZZ_CHECK(failure == reason.text && reason.text[0] != '\0');
	return 0;
}
