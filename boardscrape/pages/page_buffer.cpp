// The page buffer: loading a page file line by line.
#include "boardscrape/pages/page_buffer.h"

#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void *resize_with_realloc(void *block, size_t size)
{
	return realloc(block, size);
}

// The page loaded last. `capacity` follows the page's growth rule and is
// what a failure reports; `allocated` is what was really obtained, grown
// at least twofold each time so that a long page is copied a bounded
// number of times.
char *page = nullptr;
int64_t capacity = 0;
int64_t fill = 0;
int64_t allocated = 0;

char line_buffer[line_buffer_size];

constexpr int64_t first_capacity = 1000;
// The capacity is a signed 32-bit count: a page that would need more is
// reported like a page for which memory ran out.
constexpr int64_t largest_capacity = INT32_MAX;

void drop_page()
{
	free(page);
	page = nullptr;
	capacity = fill = allocated = 0;
}

void report_no_memory(int64_t asked)
{
	printf("Not enough memory for page of %" PRId64 " bytes\n", asked);
}

// Makes room for `wanted` bytes of page. 0 when the memory cannot be had.
int reserve_page(int64_t wanted)
{
	if (wanted <= allocated)
		return 1;
	int64_t roomy = allocated * 2 < largest_capacity ? allocated * 2 : largest_capacity;
	if (roomy > wanted) {
		void *grown = page_memory_resize(page, static_cast<size_t>(roomy));
		if (grown != nullptr) {
			page = static_cast<char *>(grown);
			allocated = roomy;
			return 1;
		}
	}
	void *grown = page_memory_resize(page, static_cast<size_t>(wanted));
	if (grown == nullptr)
		return 0;
	page = static_cast<char *>(grown);
	allocated = wanted;
	return 1;
}

// Appends one line and its NUL, growing the capacity by the page's rule
// when the line, its NUL and the end mark would not fit.
int append_line(const char *line, int64_t length)
{
	if (fill + length + 2 > capacity) {
		capacity = fill + length + first_capacity;
		if (capacity > largest_capacity || !reserve_page(capacity)) {
			report_no_memory(capacity);
			drop_page();
			return 0;
		}
	}
	memcpy(page + fill, line, static_cast<size_t>(length));
	page[fill + length] = '\0';
	fill += length + 1;
	return 1;
}

} // namespace

char time_text[time_text_size];

void *(*page_memory_resize)(void *block, size_t size) = resize_with_realloc;

int read_file_line(char *buffer, int size, FILE *file)
{
	if (size < 2 || fgets(buffer, size, file) == nullptr)
		return 0;
	size_t length = strlen(buffer);
	if (length > 0 && buffer[length - 1] == '\n')
		length--;
	if (length > 0 && buffer[length - 1] == '\r')
		length--;
	if (length > 0 && buffer[length - 1] == '\r')
		length--;
	buffer[length] = '\0';
	return 1;
}

int load_page(FILE *file)
{
	drop_page();
	if (!reserve_page(first_capacity)) {
		report_no_memory(first_capacity);
		return 0;
	}
	capacity = first_capacity;
	while (read_file_line(line_buffer, line_buffer_size, file)) {
		if (!append_line(line_buffer, static_cast<int64_t>(strlen(line_buffer))))
			return 0;
	}
	page[fill] = end_mark;
	return 1;
}

const char *page_start()
{
	return page;
}

const char *page_end_mark()
{
	return page != nullptr ? page + fill : nullptr;
}
