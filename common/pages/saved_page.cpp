#include "common/pages/saved_page.h"

#include "common/memory/alloc.h"
#include "common/pages/base64.h"
#include "common/pages/byte_sink.h"
#include "common/pages/dom_spelling.h"
#include "common/pages/html_tags.h"
#include "common/pages/mhtml.h"
#include "common/pages/moved_links.h"
#include "common/pages/quoted_printable.h"
#include "common/pages/saved_dom.h"

#include <cassert>
#include <cstdlib>
#include <string_view>

namespace {

void decode_part(const mime_part &part, byte_sink &sink)
{
	switch (part.encoding) {
	case transfer_encoding::quoted_printable:
		decode_quoted_printable(part.body, sink);
		break;
	case transfer_encoding::base64:
		decode_base64(part.body, sink);
		break;
	case transfer_encoding::identity:
		put_run(sink, part.body);
		break;
	}
}

// The decoded page of an MHTML text, in a block the caller frees (empty
// when the text holds no page). Decoding never lengthens a part.
respelled_page decode_mhtml(std::string_view text)
{
	mime_part part = first_html_part(text);
	char *decoded = static_cast<char *>(alloc_or_exit(part.body.size() + 1));
	byte_sink sink{decoded, 0};
	if (part.found)
		decode_part(part, sink);
	assert(sink.length <= part.body.size());
	decoded[sink.length] = '\0';
	return {decoded, sink.length};
}

// What `write` writes of `text`, in a new block: measured first, then
// written.
template <typename writer>
respelled_page written(std::string_view text, writer write)
{
	byte_sink measure{nullptr, 0};
	write(text, measure);
	char *block = static_cast<char *>(alloc_or_exit(measure.length + 1));
	byte_sink sink{block, 0};
	write(text, sink);
	assert(sink.length == measure.length);
	block[sink.length] = '\0';
	return {block, sink.length};
}

// The DOM written in the sites' spelling, with the links that the
// browser moved out of rows given back to them.
respelled_page respell(std::string_view dom, char attribute_quote)
{
	respelled_page restored = written(dom, put_moved_links_back);
	respelled_page page = written(std::string_view(restored.text, restored.length),
				      [attribute_quote](std::string_view text, byte_sink &sink) {
					      respell_dom(text, attribute_quote, sink);
				      });
	free(restored.text);
	return page;
}

} // namespace

bool is_saved_page(const char *page, size_t length)
{
	std::string_view text(page, length);
	return is_mhtml(text) || is_saved_dom(text);
}

respelled_page respell_saved_page(const char *page, size_t length, char attribute_quote)
{
	assert(page != nullptr || length == 0);
	std::string_view text(page, length);
	if (is_mhtml(text)) {
		respelled_page decoded = decode_mhtml(text);
		respelled_page page_text = respell(std::string_view(decoded.text, decoded.length), attribute_quote);
		free(decoded.text);
		return page_text;
	}
	if (is_saved_dom(text))
		return respell(text, attribute_quote);
	return {nullptr, 0};
}

respelled_page saved_page_as_written(const char *page, size_t length)
{
	assert(page != nullptr || length == 0);
	std::string_view text(page, length);
	if (is_mhtml(text))
		return decode_mhtml(text);
	if (!is_saved_dom(text))
		return {nullptr, 0};
	text.remove_prefix(byte_order_mark_length(text));
	return written(text, [](std::string_view dom, byte_sink &sink) { put_run(sink, dom); });
}
