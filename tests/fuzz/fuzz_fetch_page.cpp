// fetch_page against a scripted peer (scripted_peer.h). The input is a
// URL line, then optionally a byte 1 and a PROXY line, then the script
// of the reply's receives. The request must be the one request line and
// the empty line, and the file must hold the reply after its status
// line, each line up to its first NUL, the unended last line too; the
// record of how the reply ended must be sound.
#include "fuzz_support.h"
#include "net/fetch.h"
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
	int fetched = fetch_page(file, url.c_str(), &ending);
	fclose(file);
	std::string written(content, content_size);
	free(content);

	const std::string &request = peer_received();
	if (!fetched) {
		FUZZ_CHECK(request.empty());
		FUZZ_CHECK(written.empty());
		return 0;
	}
	std::string expected_request = std::string("GET ") + target_record.scheme + "://" +
				       target_record.host + target_record.path + " HTTP/1.0\r\n\r\n";
	FUZZ_CHECK(request == expected_request);
	FUZZ_CHECK(request.find_first_of(std::string("\r\n\0", 3)) == request.size() - 4);
	FUZZ_CHECK(written == expected_file(peer_delivered()));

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
