// Where a decoder writes its bytes: into a buffer, or nowhere, only
// counting them, so that one pass can measure what a second one writes.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

struct byte_sink {
	char *out;     // null: the bytes are only counted
	size_t length; // bytes put so far
};

inline void put_byte(byte_sink &sink, char byte)
{
	if (sink.out != nullptr)
		sink.out[sink.length] = byte;
	sink.length++;
}

inline void put_run(byte_sink &sink, std::string_view run)
{
	if (sink.out != nullptr && !run.empty())
		memcpy(sink.out + sink.length, run.data(), run.size());
	sink.length += run.size();
}
