// Copies into fixed-size text buffers that never write past the buffer.
#pragma once
#include <cstddef>
#include <cstring>
#include <string_view>

// Copies `source` into `buffer` of `size` bytes, cut short so that the
// NUL always fits. Returns the number of bytes copied (without the NUL).
inline size_t copy_bounded(char *buffer, size_t size, std::string_view source)
{
	if (size == 0)
		return 0;
	size_t length = source.size() < size - 1 ? source.size() : size - 1;
	memcpy(buffer, source.data(), length);
	buffer[length] = '\0';
	return length;
}

// True when `source` fits in a buffer of `size` bytes with its NUL.
inline bool fits_in(size_t size, std::string_view source)
{
	return source.size() < size;
}
