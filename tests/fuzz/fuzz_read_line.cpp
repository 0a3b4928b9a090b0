// read_line fed from a scripted peer (scripted_peer.h). The first input
// byte picks the size of the caller's line buffer; the rest is the
// script of receives. The lines handed out must be the bytes received, in
// order, cut only after a line feed, where the buffer is full or where
// the reply ended, and nothing may be written past the buffer.
#include "fuzz_support.h"
#include "net/connection.h"
#include "scripted_peer.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

size_t line_size_for(uint8_t selector)
{
	if (selector >= 250)
		return 4096;
	return 1 + selector % 80;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size == 0)
		return 0;
	size_t line_size = line_size_for(data[0]);
	start_scripted_peer(data + 1, size - 1);
	connection_record *connection = open_connection("10.0.0.1", 80);
	FUZZ_CHECK(connection != nullptr);

	// An exact-size heap block, so that a write past it is caught.
	std::unique_ptr<char[]> line(new char[line_size]);
	std::string handed_out;
	bool unended_seen = false;
	int length;
	while ((length = read_line(connection, line.get(), line_size)) > 0) {
		size_t piece = static_cast<size_t>(length);
		FUZZ_CHECK(!unended_seen);
		FUZZ_CHECK(piece <= line_size - 1);
		FUZZ_CHECK(line[piece] == '\0');
		// Only the last piece may end neither a line nor the buffer.
		unended_seen = line[piece - 1] != '\n' && piece != line_size - 1;
		FUZZ_CHECK(memchr(line.get(), '\n', piece - 1) == nullptr);
		handed_out.append(line.get(), piece);
	}
	int receives = peer_receive_count();
	FUZZ_CHECK(read_line(connection, line.get(), line_size) == 0);
	FUZZ_CHECK(peer_receive_count() == receives);
	close_connection(connection);

	// Every byte received is handed out, the unended last line too.
	const std::string &delivered = peer_delivered();
	if (line_size < 2) {
		FUZZ_CHECK(handed_out.empty());
		return 0;
	}
	FUZZ_CHECK(delivered == handed_out);
	return 0;
}
