// The page buffer: loading a page file. A regular file is read whole with
// one read of its remaining size and cut into lines where it lies; any
// other stream (a pipe, a terminal), and a file for which that buffer
// cannot be had, is read through a block and its lines appended one by
// one, the buffer growing by the page's capacity rule. A page that a
// browser saved, read whole, is written back as the server sent it
// (saved_page.h) and its lines appended from there.
#include "boardscrape/pages/page_buffer.h"

#include "boardscrape/messages.h"
#include "boardscrape/pages/file_size.h"
#include "boardscrape/pages/page_cutter.h"
#include "common/memory/large_pages.h"
#include "common/pages/saved_page.h"
#include "common/reports/report.h"

#include <cassert>
#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void *resize_with_realloc(void *block, size_t size)
{
	return realloc(block, size);
}

// The page file is read in blocks, and its lines are cut out of the block
// as read_file_line cuts them with a buffer of line_buffer_size bytes,
// which spares a library call and a copy for every line. The block lives
// for one load, on the stack of the load that reads through it.
constexpr size_t block_size = 64 * 1024;

// What the block reader reads: first `prefix_left` bytes at `prefix`
// (what a whole read took in before the file turned out to have grown),
// then the file.
struct block_reader {
	char *block; // block_size bytes
	FILE *file;
	const char *prefix;
	size_t prefix_left;
	size_t begin;         // the next byte of block not yet cut
	size_t end;           // the bytes that block holds
	const char *next_nul; // the first NUL byte from begin on, or block + end
	bool ended;           // the file has given its last byte
};

constexpr int64_t first_capacity = 1000;
// The capacity is a signed 32-bit count: a page that would need more is
// reported like a page for which memory ran out.
constexpr int64_t largest_capacity = INT32_MAX;

void report_no_memory(int64_t asked)
{
	report_on_standard_output(no_memory_for_page_text, asked);
}

// Makes room for `wanted` bytes of page. False when the memory cannot be had.
bool reserve_page(page_buffer *page, int64_t wanted)
{
	if (wanted <= page->allocated)
		return true;
	int64_t allocated = page->allocated;
	int64_t roomy = allocated * 2 < largest_capacity ? allocated * 2 : largest_capacity;
	if (roomy > wanted) {
		void *grown = page_memory_resize(page->bytes, static_cast<size_t>(roomy));
		if (grown != nullptr) {
			page->bytes = static_cast<char *>(grown);
			page->allocated = roomy;
			return true;
		}
	}
	void *grown = page_memory_resize(page->bytes, static_cast<size_t>(wanted));
	if (grown == nullptr)
		return false;
	page->bytes = static_cast<char *>(grown);
	page->allocated = wanted;
	return true;
}

// Appends one line and its NUL, growing the capacity by the page's rule
// when the line, its NUL and the end mark would not fit.
bool append_line(page_buffer *page, const char *line, int64_t length)
{
	if (page->fill + length + 2 > page->capacity) {
		page->capacity = page->fill + length + first_capacity;
		if (page->capacity > largest_capacity || !reserve_page(page, page->capacity)) {
			report_no_memory(page->capacity);
			give_up_page(page);
			return false;
		}
	}
	memcpy(page->bytes + page->fill, line, static_cast<size_t>(length));
	page->bytes[page->fill + length] = '\0';
	page->fill += length + 1;
	return true;
}

const char *first_nul(const char *from, const char *end)
{
	const void *nul = memchr(from, '\0', static_cast<size_t>(end - from));
	return nul != nullptr ? static_cast<const char *>(nul) : end;
}

// Refills the block once it holds less than a longest piece, so that the
// next piece lies wholly in it. A read error ends the file there.
void top_up(block_reader &reader)
{
	if (reader.ended || reader.end - reader.begin >= longest_piece)
		return;
	size_t kept = reader.end - reader.begin;
	char *block = reader.block;
	memmove(block, block + reader.begin, kept);
	size_t wanted = block_size - kept;
	size_t taken = reader.prefix_left < wanted ? reader.prefix_left : wanted;
	if (taken > 0) {
		memcpy(block + kept, reader.prefix, taken);
		reader.prefix += taken;
		reader.prefix_left -= taken;
	}
	size_t got = taken + fread(block + kept + taken, 1, wanted - taken, reader.file);
	reader.begin = 0;
	reader.end = kept + got;
	reader.ended = got < wanted;
	reader.next_nul = first_nul(block, block + reader.end);
}

// The next piece of a line, as read_file_line would read it: at most
// longest_piece bytes, up to and with the first line feed. Sets `piece`
// and `stored` to what of it the page keeps: the bytes before a NUL read
// inside it, less one line feed and then at most two carriage returns at
// their end. False at the end of the file.
bool next_piece(block_reader &reader, const char **piece, size_t *stored)
{
	top_up(reader);
	size_t held = reader.end - reader.begin;
	if (held == 0)
		return false;
	const char *block = reader.block;
	const char *start = block + reader.begin;
	size_t window = held < longest_piece ? held : longest_piece;
	const void *feed = memchr(start, '\n', window);
	size_t length = feed != nullptr ? static_cast<size_t>(static_cast<const char *>(feed) - start) + 1 : window;
	reader.begin += length;

	if (reader.next_nul < start + length) {
		length = static_cast<size_t>(reader.next_nul - start);
		reader.next_nul = first_nul(block + reader.begin, block + reader.end);
	}
	length = stored_line_length(start, length);
	*piece = start;
	*stored = length;
	return true;
}

} // namespace

void *(*page_memory_resize)(void *block, size_t size) = resize_with_realloc;

int read_file_line(char *buffer, int size, FILE *file)
{
	if (size < 2 || fgets(buffer, size, file) == nullptr)
		return 0;
	buffer[stored_line_length(buffer, strlen(buffer))] = '\0';
	return 1;
}

namespace {

// Ends a page whose lines are all in: its end mark, and where its first
// byte 127 lies.
void end_page(page_buffer *page)
{
	char *bytes = page->bytes;
	bytes[page->fill] = end_mark;
	const void *stop = memchr(bytes, end_mark, static_cast<size_t>(page->fill));
	page->start = bytes;
	page->end = bytes + page->fill;
	page->first_stop = stop != nullptr ? static_cast<const char *>(stop) : page->end;
}

// Loads the page through the block, after the `prefix_size` bytes at
// `prefix`.
bool load_by_lines(page_buffer *page, FILE *file, const char *prefix, size_t prefix_size)
{
	if (!reserve_page(page, first_capacity)) {
		report_no_memory(first_capacity);
		return false;
	}
	page->capacity = first_capacity;
	char block[block_size];
	block_reader reader{block, file, prefix, prefix_size, 0, 0, block, false};
	const char *piece;
	size_t stored;
	while (next_piece(reader, &piece, &stored)) {
		if (!append_line(page, piece, static_cast<int64_t>(stored)))
			return false;
	}
	end_page(page);
	return true;
}

// Reads the `remaining` bytes that the regular `file` holds from where it
// stands in one read, one byte more asked for to see whether it has grown
// meanwhile, and cuts them into lines where they lie. A page whose buffer
// cannot be had, or that would exceed the capacity's range, is left to
// the block, which reports it by the capacity rule; so is a file that
// has grown, after the bytes already read.
bool load_whole(page_buffer *page, FILE *file, int64_t remaining)
{
	if (remaining >= largest_capacity)
		return load_by_lines(page, file, nullptr, 0);
	size_t asked = static_cast<size_t>(remaining) + 1;
	size_t room = cut_room(asked);
	if (static_cast<int64_t>(room) > largest_capacity)
		return load_by_lines(page, file, nullptr, 0);
	char *whole = static_cast<char *>(page_memory_resize(nullptr, room));
	if (whole == nullptr)
		return load_by_lines(page, file, nullptr, 0);
	prefer_large_pages(whole, room);
	size_t held = fread(whole, 1, asked, file);
	if (held == asked) {
		int loaded = load_by_lines(page, file, whole, held);
		free(whole);
		return loaded;
	}
	respelled_page saved = respell_saved_page(whole, held, double_quoted);
	if (saved.text != nullptr) {
		free(whole);
		int loaded = load_by_lines(page, file, saved.text, saved.length);
		free(saved.text);
		return loaded;
	}
	page->bytes = whole;
	page->allocated = static_cast<int64_t>(room);
	size_t stop;
	page->fill = static_cast<int64_t>(cut_lines_in_place(whole, held, &stop));
	page->capacity = page->allocated;
	page->start = whole;
	page->end = whole + page->fill;
	page->first_stop = whole + stop;
	return true;
}

} // namespace

page_buffer::~page_buffer()
{
	give_up_page(this);
}

bool page_invariants_hold(const page_buffer &page)
{
	if (page.start == nullptr)
		return page.bytes == nullptr && page.first_stop == nullptr && page.end == nullptr && page.fill == 0;
	return page.start == page.bytes && page.start <= page.first_stop && page.first_stop <= page.end &&
	       page.end == page.start + page.fill && page.fill + 1 <= page.capacity &&
	       page.capacity <= page.allocated && *page.first_stop == end_mark && *page.end == end_mark &&
	       (page.fill == 0 || page.end[-1] == '\0');
}

void give_up_page(page_buffer *page)
{
	free(page->bytes);
	page->bytes = nullptr;
	page->start = page->first_stop = page->end = nullptr;
	page->capacity = page->fill = page->allocated = 0;
}

int load_page(page_buffer *page, FILE *file)
{
	assert(page != nullptr && page_invariants_hold(*page));
	give_up_page(page);
	int64_t remaining = regular_file_remaining(file);
	int loaded = remaining >= 0 ? load_whole(page, file, remaining) : load_by_lines(page, file, nullptr, 0);
	assert(page_invariants_hold(*page) && (page->start != nullptr) == (loaded == 1));
	return loaded;
}
