#include "trainscrape/page_cache.h"

#include "common/alloc.h"
#include "common/file_open.h"
#include "common/report.h"
#include "common/text_builder.h"
#include "common/written_file.h"
#include "net/fetch.h"
#include "net/pause.h"
#include "trainscrape/part_file.h"
#include "trainscrape/reply_check.h"
#include "trainscrape/train_links.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// The build setting that points the program at the site's web server.
constexpr char site_base_address[] = TRAINSCRAPE_SITE_BASE_ADDRESS;

// Room for the base address and the longest path with every character a
// blank written as "%20".
constexpr size_t page_address_size = sizeof site_base_address + 3 * max_page_path_length;

// A download goes into NAME'part first. No page name holds a single
// quote (a link ends at the first one), so this name is never the cache
// file of another page.
constexpr char part_suffix[] = "'part";

char *part_name_for(const char *cache_name)
{
	size_t length = strlen(cache_name);
	char *name = static_cast<char *>(alloc_or_exit(length + sizeof part_suffix));
	memcpy(name, cache_name, length);
	memcpy(name + length, part_suffix, sizeof part_suffix);
	return name;
}

// Writes the reply for `address` into the open `file` and closes it. 1
// when the whole reply is in the file and it ended well enough to be
// kept; a file that could not be written in full, and a reply that is
// not kept, are reported.
int store_reply(FILE *file, const char *cache_name, const char *part_name, const char *address)
{
	reply_ending ending;
	errno = 0;
	fetch_outcome outcome = fetch_page(file, address, &ending);
	int error = close_written_file(file, errno);
	if (outcome == fetch_outcome::no_request)
		return 0;
	if (error != 0) {
		report_error(part_name, error);
		return 0;
	}
	return reply_worth_keeping(cache_name, &ending);
}

// Makes the cache file `cache_name` from a download of `page_path`. The
// reply goes into a file beside it that takes the cache file's name only
// once the whole reply is written and ended well, so a failed download
// (or one cut off by the end of the program) never leaves a cache file to
// be trusted by later runs. That file is made anew, never opened through
// whatever stands at its name: a file left by a run that was killed, or a
// link planted there, is removed first. Every download attempt, failed or
// not, is followed by the pause. 1 when the cache file exists now.
int download_cache_file(const char *cache_name, const char *page_path)
{
	char address[page_address_size];
	if (!build_page_address(address, sizeof address, site_base_address, page_path)) {
		report_error_text(cache_name, "address too long");
		return 0;
	}
	char *part_name = part_name_for(cache_name);
	remove_file_entry(part_name);
	FILE *part = create_new_text_file(part_name);
	if (part == nullptr) {
		report_error(part_name, errno);
		free(part_name);
		return 0;
	}
	int made = store_reply(part, cache_name, part_name, address);
	if (made && !move_over(part_name, cache_name)) {
		report_error(cache_name, errno);
		made = 0;
	}
	if (!made)
		remove_file_entry(part_name);
	free(part_name);
	pause_between_requests();
	return made;
}

// Reads the open `file` whole. A directory opens like a file on POSIX
// systems but cannot be read, and a pipe cannot be measured: both are
// reported rather than taken for a page of some size.
char *read_whole_file(FILE *file, const char *file_name)
{
	if (getc(file) == EOF && ferror(file)) {
		report_error(file_name, errno);
		return nullptr;
	}
	long size = -1;
	if (fseek(file, 0, SEEK_END) == 0)
		size = ftell(file);
	if (size < 0) {
		report_error(file_name, errno);
		return nullptr;
	}
	rewind(file);
	// The page text takes the file's size plus 4 bytes. fread gives at
	// most `size` bytes (fewer where text mode drops carriage returns),
	// so the NUL after the last byte read always fits; the three bytes
	// beyond it are spare, zero-filled and never read.
	char *text = static_cast<char *>(alloc_or_exit(static_cast<size_t>(size) + 4));
	size_t length = fread(text, 1, static_cast<size_t>(size), file);
	text[length] = '\0';
	return text;
}

} // namespace

int build_page_address(char *address, size_t size, const char *base, const char *page_path)
{
	text_builder text = start_text(address, size);
	append_whole(text, base);
	for (const char *c = page_path; !text.cut && *c != '\0'; c++)
		append_whole(text, *c == ' ' ? std::string_view("%20") : std::string_view(c, 1));
	if (text.cut && size > 0)
		address[0] = '\0';
	return !text.cut;
}

// Only a file that is missing is downloaded: one that exists but cannot
// be opened is reported and left as it is. No file can have an empty
// name, so that one is never downloaded either. A cache file, whose name
// comes from a page, is never read through a link (one that points to
// nothing counts as missing); a saved page named by the user may be one.
char *read_cached_page(const char *file_name, const char *page_path)
{
	links link_rule = page_path != nullptr ? links::refused : links::followed;
	open_failure failure;
	FILE *file = open_file_to_read(file_name, link_rule, &failure);
	if (file == nullptr && failure.error == ENOENT && page_path != nullptr && file_name[0] != '\0') {
		if (!download_cache_file(file_name, page_path))
			return nullptr;
		file = open_file_to_read(file_name, link_rule, &failure);
	}
	if (file == nullptr) {
		report_open_failure(file_name, failure);
		return nullptr;
	}
	char *text = read_whole_file(file, file_name);
	fclose(file);
	return text;
}
