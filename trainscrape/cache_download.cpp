#include "trainscrape/cache_download.h"

#include "common/files/written_file.h"
#include "common/reports/report.h"
#include "common/text/text_builder.h"
#include "net/fetch.h"
#include "net/pause.h"
#include "trainscrape/part_rule.h"
#include "trainscrape/reply_check.h"
#include "trainscrape/train_links.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

namespace {

// The build setting that points the program at the site's web server.
constexpr char site_base_address[] = TRAINSCRAPE_SITE_BASE_ADDRESS;

// Room for the base address and the longest path with every character a
// blank written as "%20".
constexpr size_t page_address_size = sizeof site_base_address + 3 * max_page_path_length;

// Writes the reply for `address` into the open `file` and flushes it. True
// when the whole reply is in the file and it ended well enough to be
// kept; a file that could not be written in full, and a reply that is
// not kept, are reported.
bool store_reply(FILE *file, const char *cache_name, const char *part_name, const char *address)
{
	reply_ending ending;
	errno = 0;
	fetch_outcome outcome = fetch_page(file, address, &ending);
	int error = write_error(file, errno);
	if (outcome == fetch_outcome::no_request)
		return false;
	if (error != 0) {
		report_error(part_name, error);
		return false;
	}
	return reply_worth_keeping(cache_name, &ending);
}

} // namespace

FILE *download_cache_file(const char *cache_name, const char *page_path)
{
	char address[page_address_size];
	if (!build_page_address(address, sizeof address, site_base_address, page_path)) {
		report_error_text(cache_name, "address too long");
		return nullptr;
	}
	part_download part;
	if (!start_part_download(&part, cache_name))
		return nullptr;
	int keep = store_reply(part.file, cache_name, part.name, address);
	FILE *file = end_part_download(&part, cache_name, keep);
	pause_between_requests();
	if (file != nullptr)
		rewind(file);
	return file;
}

bool build_page_address(char *address, size_t size, const char *base, const char *page_path)
{
	text_builder text = start_text(address, size);
	append_whole(text, base);
	for (const char *c = page_path; !text.cut && *c != '\0'; c++)
		append_whole(text, *c == ' ' ? std::string_view("%20") : std::string_view(c, 1));
	if (text.cut && size > 0)
		address[0] = '\0';
	return !text.cut;
}
