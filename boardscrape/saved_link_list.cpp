#include "boardscrape/saved_link_list.h"

#include "common/files/stream_rest.h"
#include "common/memory/alloc.h"
#include "common/pages/saved_page.h"
#include "common/text/ascii.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// How much of a file is read to tell whether it is a saved page: more
// than the saved forms are looked at for.
constexpr size_t peek_size = 64 * 1024;

// The most a saved link list is read to: a list of a few hundred
// thousand links, far beyond what a browser shows as one page and saves.
constexpr size_t list_limit = 64 << 20;

struct entity {
	std::string_view name;
	char character;
};
constexpr entity escaped[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};

// The text of `page`: what its first <pre> holds up to the last </pre>,
// or the whole page, with the escapes of a text written back; in place.
size_t shown_text(char *page, size_t length)
{
	std::string_view text(page, length);
	size_t begin = 0;
	size_t end = length;
	for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
		if (text.size() - at > 4 && equal_ignoring_case(text.substr(at + 1, 3), "pre") &&
		    (text[at + 4] == '>' || is_space(text[at + 4]))) {
			size_t close = text.find('>', at);
			begin = close == std::string_view::npos ? length : close + 1;
			size_t last = text.rfind("</pre>");
			end = last != std::string_view::npos && last >= begin ? last : length;
			break;
		}
	}
	size_t kept = 0;
	for (size_t at = begin; at < end;) {
		char character = text[at];
		size_t taken = 1;
		for (const entity &e : escaped) {
			if (text.compare(at, e.name.size(), e.name) == 0) {
				character = e.character;
				taken = e.name.size();
			}
		}
		page[kept++] = character;
		at += taken;
	}
	page[kept] = '\0';
	return kept;
}

} // namespace

char *read_saved_link_list(FILE *file, size_t *length, const char *file_name)
{
	long start = ftell(file);
	if (start < 0)
		return nullptr;
	char *text = static_cast<char *>(alloc_or_exit(peek_size + 1));
	size_t held = fread(text, 1, peek_size, file);
	if (!is_saved_page(text, held)) {
		free(text);
		fseek(file, start, SEEK_SET);
		return nullptr;
	}
	if (held == peek_size) {
		stream_rest rest{text, held};
		read_stream_rest(file, list_limit, 2 * peek_size, &rest);
		text = rest.bytes;
		held = rest.length;
		if (rest.outcome == rest_outcome::over_limit) {
			// Not read as a list, nor line by line as the page it is.
			report_over_limit(file_name, list_limit);
			text[0] = '\0';
			*length = 0;
			return text;
		}
	}
	// The list is the user's own text: its characters stay as saved.
	respelled_page saved = saved_page_as_written(text, held);
	free(text);
	if (saved.text == nullptr) {
		// A mark of a page as sent beyond the part first looked at.
		fseek(file, start, SEEK_SET);
		return nullptr;
	}
	*length = shown_text(saved.text, saved.length);
	return saved.text;
}

bool next_text_line(const char **at, const char *end, char *buffer, int size)
{
	assert(size >= 2 && *at <= end);
	if (*at == end)
		return false;
	size_t most = static_cast<size_t>(size - 1);
	size_t left = static_cast<size_t>(end - *at);
	size_t window = left < most ? left : most;
	const void *feed = memchr(*at, '\n', window);
	size_t piece = feed != nullptr ? static_cast<size_t>(static_cast<const char *>(feed) - *at) + 1 : window;
	const void *nul = memchr(*at, '\0', piece);
	size_t length = nul != nullptr ? static_cast<size_t>(static_cast<const char *>(nul) - *at) : piece;
	memcpy(buffer, *at, length);
	*at += piece;
	if (length > 0 && buffer[length - 1] == '\n')
		length--;
	for (int i = 0; i < 2; i++) {
		if (length > 0 && buffer[length - 1] == '\r')
			length--;
	}
	buffer[length] = '\0';
	return true;
}
