// Reading a link, a time and a name out of the page buffer.
#include "boardscrape/pages/page_extract.h"

#include "boardscrape/pages/byte_scan.h"
#include "common/text/ascii.h"
#include "common/text/text_builder.h"

#include <cassert>
#include <cstring>
#include <string_view>

namespace {

// The bytes that end a run of an href value copied unchanged, and a run
// of link text.
constexpr char plain_run_ends[] = {'"', ' ', end_mark, '\0'};
constexpr char link_text_run_ends[] = {'<', end_mark, '\0'};

// The length of the run from `at` in the page up to the first byte of
// `ends`; the end mark, one of them, ends it at the latest.
template <size_t count>
size_t run_length(const page_buffer &page, const char *at, const char (&ends)[count])
{
	return static_cast<size_t>(find_first_of(at, page.end + 1, ends) - at);
}

bool ends_value(char byte)
{
	return byte == '"' || byte == '\0' || byte == end_mark;
}

} // namespace

char time_text[time_text_size];

const char *extract_link(const page_buffer &page, const char *position, char *address, size_t address_size,
			 char *text, size_t text_size)
{
	assert(page_invariants_hold(page) && (position == nullptr || in_page(page, position)));
	text_builder href = start_text(address, address_size);
	text_builder label = start_text(text, text_size);
	if (position == nullptr)
		return nullptr;
	const char *at = position;
	if (*at == '"')
		at++;
	while (!ends_value(*at)) {
		if (is_blank(*at)) {
			append_whole(href, "%20");
			at++;
			continue;
		}
		size_t run = run_length(page, at, plain_run_ends);
		append_run(href, std::string_view(at, run));
		at += run;
	}
	if (*at == end_mark)
		return at;
	if (*at == '"')
		at++;
	if (*at == '>')
		at++;
	if (*at == '\0')
		at++;
	while (*at != '\0' && *at != end_mark) {
		if (begins_with(at, "</a>"))
			return at + 4;
		size_t run = 1 + run_length(page, at + 1, link_text_run_ends);
		append_run(label, std::string_view(at, run));
		at += run;
	}
	return at;
}

const char *extract_time(const page_buffer &page, const char *position)
{
	assert(page_invariants_hold(page) && (position == nullptr || in_page(page, position)));
	(void)page; // the end mark ends the time, as it is neither a blank nor a digit
	if (position == nullptr || *position == end_mark)
		return nullptr;
	const char *at = position;
	while (is_blank(*at))
		at++;
	// The digits, a colon, the digits: one run, appended as its bytes one
	// by one would be (cut where the buffer is full).
	const char *run = at;
	while (is_digit(*at))
		at++;
	if (*at == ':')
		at++;
	while (is_digit(*at))
		at++;
	text_builder time = start_text(time_text, time_text_size);
	append_run(time, std::string_view(run, static_cast<size_t>(at - run)));
	return at;
}

size_t remove_blanks(char *text)
{
	char *kept = text;
	for (const char *at = text; *at != '\0'; at++) {
		if (!is_blank(*at))
			*kept++ = *at;
	}
	*kept = '\0';
	return static_cast<size_t>(kept - text);
}
