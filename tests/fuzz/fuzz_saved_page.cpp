// The reading of a page that a browser saved (respell_saved_page) on any
// bytes, with either quote of the sites, and the two transfer decoders on
// their own. A page told to be saved comes back in ASCII alone, its
// characters beyond it as references, ended by a NUL byte; the same page
// is saved as written too; the decoders never give more bytes than they
// are given; putting moved links back only moves bytes.
#include "common/pages/base64.h"
#include "common/pages/moved_links.h"
#include "common/pages/quoted_printable.h"
#include "common/pages/saved_page.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check_respelled(const char *page, size_t size, char quote)
{
	respelled_page saved = respell_saved_page(page, size, quote);
	if (saved.text == nullptr)
		return;
	FUZZ_CHECK(saved.text[saved.length] == '\0');
	for (size_t i = 0; i < saved.length; i++)
		FUZZ_CHECK(static_cast<unsigned char>(saved.text[i]) < 128);
	free(saved.text);
	respelled_page written = saved_page_as_written(page, size);
	FUZZ_CHECK(written.text != nullptr && written.text[written.length] == '\0');
	free(written.text);
}

void check_links_moved_back(std::string_view dom)
{
	byte_sink measure{nullptr, 0};
	put_moved_links_back(dom, measure);
	FUZZ_CHECK(measure.length == dom.size());
	std::string out(measure.length, '\0');
	byte_sink sink{&out[0], 0};
	put_moved_links_back(dom, sink);
	std::string in(dom);
	std::sort(in.begin(), in.end());
	std::sort(out.begin(), out.end());
	FUZZ_CHECK(in == out);
}

template <typename decoder>
void check_decoder(std::string_view encoded, decoder decode)
{
	// Exactly the input's size, so that the sanitizer sees a write beyond.
	std::vector<char> out(encoded.size());
	byte_sink sink{out.data(), 0};
	decode(encoded, sink);
	FUZZ_CHECK(sink.length <= encoded.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	// A copy of exactly the input's size: a read past the page is seen.
	std::vector<char> page(data, data + size);
	check_respelled(page.data(), page.size(), double_quoted);
	check_respelled(page.data(), page.size(), single_quoted);
	std::string_view encoded(page.data(), page.size());
	check_decoder(encoded, decode_quoted_printable);
	check_decoder(encoded, decode_base64);
	check_links_moved_back(encoded);
	return 0;
}
