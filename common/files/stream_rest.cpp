#include "common/files/stream_rest.h"

#include "common/memory/alloc.h"
#include "common/reports/report.h"

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t smallest_block = 4096;
constexpr size_t mebibyte = 1 << 20;

// `rest->bytes` moved into a zero-filled block of `size` bytes.
void regrow(stream_rest *rest, size_t size)
{
	char *grown = static_cast<char *>(alloc_or_exit(size));
	if (rest->bytes != nullptr)
		memcpy(grown, rest->bytes, rest->length);
	free(rest->bytes);
	rest->bytes = grown;
}

// The next block size after `size`: doubled, but never past what the
// limit and its NUL need, and never beyond the range of size_t.
size_t next_size(size_t size, size_t limit)
{
	size_t most = limit + 2;
	if (size > most / 2)
		return most;
	return size * 2;
}

} // namespace

void read_stream_rest(FILE *file, size_t limit, size_t first_size, stream_rest *rest)
{
	assert(file != nullptr && rest != nullptr && limit < static_cast<size_t>(-2));
	assert(rest->bytes != nullptr || rest->length == 0);
	rest->outcome = rest_outcome::whole;
	rest->error = 0;
	// One byte beyond the limit is asked for, to tell a stream of exactly
	// `limit` bytes from a longer one, and one more holds the NUL.
	size_t size = first_size != 0 ? first_size : smallest_block;
	if (first_size == 0 && size > limit + 2)
		size = limit + 2;
	if (size < rest->length + 1)
		size = rest->length + 1;
	regrow(rest, size);
	while (rest->length <= limit) {
		if (rest->length + 1 == size) {
			size = next_size(size, limit);
			regrow(rest, size);
		}
		size_t wanted = size - 1 - rest->length;
		errno = 0;
		size_t got = fread(rest->bytes + rest->length, 1, wanted, file);
		rest->length += got;
		if (got < wanted) {
			if (ferror(file)) {
				rest->outcome = rest_outcome::read_error;
				rest->error = errno != 0 ? errno : EIO;
			}
			break;
		}
	}
	if (rest->length > limit) {
		rest->outcome = rest_outcome::over_limit;
		rest->length = limit;
	}
	rest->bytes[rest->length] = '\0';
}

void report_over_limit(const char *name, size_t limit)
{
	char text[64];
	unsigned long mebibytes = static_cast<unsigned long>(limit / mebibyte);
	snprintf(text, sizeof text, "larger than %lu MiB, not read", mebibytes);
	report_error_text(name, text);
}
