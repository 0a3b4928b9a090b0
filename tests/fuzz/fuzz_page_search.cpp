// load_page and the page searches checked against a plain model of what
// they must give, on any bytes as a page. The page buffer must hold the
// lines that a line-by-line read of the file gives; find_text,
// find_line_start, extract_time and extract_link must give, from a chain
// of positions, what a byte-by-byte walk gives.
//
// The page is loaded from a regular file and from a stream without a
// descriptor, as the loader reads the two differently; a regular file
// that a browser saved holds the page it is written back as. The page
// is loaded once more with a mark of a page as sent after it, and must
// then be held as it stands whatever it begins with.
//
// Input: a flags byte (its top bit puts about 64 KiB of filler lines in
// front of the rest, so that the page's bytes straddle the loader's
// block boundary), a byte for the sizes of the link buffers, a pattern
// line, then the page.
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "common/pages/mhtml.h"
#include "common/pages/saved_page.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t piece_size = line_buffer_size - 1;
constexpr char default_pattern[] = "<td class";
constexpr size_t longest_pattern = 24;
constexpr size_t chain_limit = 64;
constexpr long none = -1;

// The model is not instrumented for coverage: what counts is the coverage
// of the code under test, and tracing every comparison of the model's
// byte-by-byte walks over 64 KiB pages would slow fuzzing tenfold.
#define NOT_COVERED __attribute__((no_sanitize("coverage")))

// The file read the way the page is defined: pieces of at most 2047 bytes
// that end after a line feed, each cut at its first NUL, then one line
// feed and at most two carriage returns dropped from its end.
NOT_COVERED std::string model_page(const std::string &file)
{
	std::string page;
	size_t at = 0;
	while (at < file.size()) {
		size_t feed = file.find('\n', at);
		size_t length = feed == std::string::npos ? file.size() - at : feed + 1 - at;
		if (length > piece_size)
			length = piece_size;
		std::string piece = file.substr(at, length).c_str();
		at += length;
		if (!piece.empty() && piece.back() == '\n')
			piece.pop_back();
		for (int i = 0; i < 2 && !piece.empty() && piece.back() == '\r'; i++)
			piece.pop_back();
		page += piece;
		page += '\0';
	}
	page += end_mark;
	return page;
}

NOT_COVERED unsigned char fold(unsigned char byte)
{
	return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

struct model {
	const std::string &page; // the lines and the end mark

	NOT_COVERED bool stop(long at) const { return page[at] == end_mark; }

	NOT_COVERED bool matches(long at, const std::string &pattern) const
	{
		for (size_t i = 0; i < pattern.size(); i++) {
			unsigned char byte = page[at + i];
			if (byte == '\0' || byte == end_mark || fold(byte) != fold(pattern[i]))
				return false;
		}
		return true;
	}

	NOT_COVERED long find_text(long at, const std::string &pattern) const
	{
		if (at == none || stop(at))
			return none;
		for (;;) {
			if (matches(at, pattern))
				return at + static_cast<long>(pattern.size());
			if (stop(++at))
				return none;
		}
	}

	NOT_COVERED long find_line_start(long at, const std::string &pattern) const
	{
		if (at == none)
			return none;
		for (;;) {
			if (matches(at, pattern))
				return at + static_cast<long>(pattern.size());
			while (page[at] != '\0' && !stop(at))
				at++;
			if (stop(at))
				return none;
			at++;
			while (page[at] == ' ')
				at++;
		}
	}

	// The time text and the position after it; the position is none when
	// the time run is too long to be compared.
	NOT_COVERED long extract_time(long at, std::string *time) const
	{
		time->clear();
		while (page[at] == ' ')
			at++;
		auto digits = [&] {
			while (page[at] >= '0' && page[at] <= '9')
				*time += page[at++];
		};
		digits();
		if (page[at] == ':')
			*time += page[at++];
		digits();
		return time->size() < time_text_size - 1 ? at : none;
	}

	NOT_COVERED long extract_link(long at, size_t address_size, size_t text_size, std::string *address,
			  std::string *text) const
	{
		address->clear();
		text->clear();
		bool full = false;
		auto append = [&full](std::string *to, size_t size, const std::string &piece) {
			if (!full && to->size() + piece.size() <= size - 1)
				*to += piece;
			else
				full = true;
		};
		if (page[at] == '"')
			at++;
		for (; page[at] != '"' && page[at] != '\0' && !stop(at); at++)
			append(address, address_size, page[at] == ' ' ? std::string("%20") : std::string(1, page[at]));
		if (stop(at))
			return at;
		if (page[at] == '"')
			at++;
		if (page[at] == '>')
			at++;
		if (page[at] == '\0')
			at++;
		full = false;
		for (; page[at] != '\0' && !stop(at); at++) {
			if (page.compare(static_cast<size_t>(at), 4, "</a>") == 0)
				return at + 4;
			append(text, text_size, std::string(1, page[at]));
		}
		return at;
	}
};

constexpr size_t filler_line = 100; // 99 bytes and the line feed

// Lines of 99 bytes, the last one cut, `length` bytes in all.
std::string filler(size_t length)
{
	static std::string lines;
	while (lines.size() < length)
		lines += std::string(filler_line - 1, 'f') + "\n";
	return lines.substr(0, length);
}

// The page that each input loads, in which the searches are checked.
page_buffer loaded_page;

long offset_of(const char *position)
{
	return position == nullptr ? none : static_cast<long>(position - loaded_page.start);
}

const char *position_of(long offset)
{
	return offset == none ? nullptr : loaded_page.start + offset;
}

void check_searches(const model &m, const std::string &pattern, long from)
{
	long at = from;
	for (size_t i = 0; i < chain_limit && at != none; i++) {
		long expected = m.find_text(at, pattern);
		FUZZ_CHECK(offset_of(find_text(loaded_page, position_of(at), pattern.c_str())) == expected);
		at = expected;
	}
	at = from;
	for (size_t i = 0; i < chain_limit && at != none; i++) {
		long expected = m.find_line_start(at, pattern);
		FUZZ_CHECK(offset_of(find_line_start(loaded_page, position_of(at), pattern.c_str())) == expected);
		at = expected;
		if (at == none || m.stop(at))
			break;
		std::string time;
		long after = m.extract_time(at, &time);
		const char *got = extract_time(loaded_page, position_of(at));
		if (after != none) {
			FUZZ_CHECK(offset_of(got) == after);
			FUZZ_CHECK(time == time_text);
		}
	}
}

void check_links(const model &m, size_t address_size, size_t text_size, long from)
{
	std::vector<char> address(address_size), text(text_size);
	long at = from;
	for (size_t i = 0; i < chain_limit && at != none; i++) {
		at = m.find_text(at, "href=");
		if (at == none)
			break;
		std::string want_address, want_text;
		long after = m.extract_link(at, address_size, text_size, &want_address, &want_text);
		const char *got = extract_link(loaded_page, position_of(at), address.data(), address_size, text.data(), text_size);
		FUZZ_CHECK(offset_of(got) == after);
		FUZZ_CHECK(want_address == address.data());
		FUZZ_CHECK(want_text == text.data());
		at = after;
	}
}

} // namespace

// True when `file` begins, after a byte order mark and white space, with
// the comment that a complete save writes first.
NOT_COVERED bool begins_with_saved_from(const std::string &file)
{
	size_t at = file.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
	while (at < file.size() && strchr(" \t\n\v\f\r", file[at]) != nullptr && file[at] != '\0')
		at++;
	const char comment[] = "<!-- saved from url=";
	for (size_t i = 0; comment[i] != '\0'; i++, at++) {
		if (at == file.size() || fold(static_cast<unsigned char>(file[at])) != static_cast<unsigned char>(comment[i]))
			return false;
	}
	return true;
}

// The page loaded last from the regular `file` against the model: the
// page as sent (`page`), or, for a page that a browser saved, the model
// of the page that it is written back as (fuzz_saved_page checks that
// writing back).
NOT_COVERED void check_regular_file_page(const std::string &file, const std::string &page)
{
	respelled_page saved = respell_saved_page(file.data(), file.size(), double_quoted);
	bool was_saved = saved.text != nullptr;
	std::string saved_model = was_saved ? model_page(std::string(saved.text, saved.length)) : "";
	free(saved.text);
	const std::string &expected = was_saved ? saved_model : page;
	FUZZ_CHECK(loaded_page.end - loaded_page.start + 1 == static_cast<long>(expected.size()));
	FUZZ_CHECK(memcmp(loaded_page.start, expected.data(), expected.size()) == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	if (size < 2)
		return 0;
	std::string input(reinterpret_cast<const char *>(data) + 2, size - 2);
	size_t link_size = 1 + data[1];
	std::string file;
	if (data[0] & 0x80)
		file = filler(64 * 1024 - 2100 + (data[0] & 0x7f) * 33);
	// The searches start at the last filler line, which the input goes
	// on: walking the filler each time would only slow fuzzing down.
	long from = static_cast<long>(file.size() / filler_line * filler_line);

	size_t feed = input.find('\n');
	std::string pattern;
	for (char c : input.substr(0, feed == std::string::npos ? 0 : feed))
		if (c != '\0' && c != end_mark && pattern.size() < longest_pattern)
			pattern += c;
	if (pattern.empty())
		pattern = default_pattern;
	file += feed == std::string::npos ? input : input.substr(feed + 1);

	// A regular file is read whole and cut where it lies; a stream
	// without a descriptor goes through the block. Both must hold the
	// same page.
	std::string page = model_page(file);
	FUZZ_CHECK(load_page(&loaded_page, input_regular_file(reinterpret_cast<const uint8_t *>(file.data()), file.size())) == 1);
	check_regular_file_page(file, page);
	// A page that carries a mark of a page as sent ("<br/>", after what
	// ends an attribute value, a tag, a comment, a script or a style left
	// open; the blank first, so that it cannot open a value) is read as it
	// stands, from a regular file too, whatever its start.
	if (!is_mhtml(file) && !begins_with_saved_from(file)) {
		std::string marked = file + " \"'>\n--></script></style><br/>";
		FUZZ_CHECK(load_page(&loaded_page, input_regular_file(reinterpret_cast<const uint8_t *>(marked.data()), marked.size())) == 1);
		std::string marked_page = model_page(marked);
		FUZZ_CHECK(loaded_page.end - loaded_page.start + 1 == static_cast<long>(marked_page.size()));
		FUZZ_CHECK(memcmp(loaded_page.start, marked_page.data(), marked_page.size()) == 0);
	}
	file_handle handle = input_file(reinterpret_cast<const uint8_t *>(file.data()), file.size());
	FUZZ_CHECK(load_page(&loaded_page, handle.get()) == 1);
	const char *start = loaded_page.start;
	FUZZ_CHECK(start != nullptr);
	FUZZ_CHECK(loaded_page.end - start + 1 == static_cast<long>(page.size()));
	FUZZ_CHECK(memcmp(start, page.data(), page.size()) == 0);
	FUZZ_CHECK(loaded_page.first_stop - start == static_cast<long>(page.find(end_mark)));

	model m{page};
	check_searches(m, pattern, from);
	check_links(m, link_size, link_size, from);
	return 0;
}
