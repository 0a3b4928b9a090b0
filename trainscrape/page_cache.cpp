#include "trainscrape/page_cache.h"

#include "common/files/file_open.h"
#include "common/pages/saved_page.h"
#include "common/reports/report.h"
#include "trainscrape/cache_download.h"
#include "trainscrape/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A page that a browser saved is read as the site sent it, with its
// attribute values in single quotes (saved_page.h); a page as sent is
// kept as it stands. The page ends at its first NUL byte, as for the
// readers of the text.
char *as_sent(char *text)
{
	respelled_page saved = respell_saved_page(text, strlen(text), single_quoted);
	if (saved.text == nullptr)
		return text;
	free(text);
	return saved.text;
}

} // namespace

// Only a file that is missing is downloaded: one that exists but cannot
// be opened is reported and left as it is. No file can have an empty
// name, so that one is never downloaded either. A cache file, whose name
// comes from a page, is never read through a link (one that points to
// nothing counts as missing); a saved page named by the user may be one.
// A page just downloaded is read through the descriptor that wrote it.
cached_page read_cached_page(const char *file_name, const char *page_path)
{
	links link_rule = page_path != nullptr ? links::refused : links::followed;
	open_failure failure;
	FILE *file = open_file_to_read(file_name, link_rule, &failure);
	if (file == nullptr && failure.error == ENOENT && page_path != nullptr && file_name[0] != '\0') {
		file = download_cache_file(file_name, page_path);
		if (file == nullptr)
			return {cache_outcome::not_downloaded, nullptr};
	}
	if (file == nullptr) {
		report_open_failure(file_name, failure);
		return {cache_outcome::not_read, nullptr};
	}
	char *text = read_whole_file(file, file_name);
	fclose(file);
	if (text == nullptr)
		return {cache_outcome::not_read, nullptr};
	return {cache_outcome::read, as_sent(text)};
}
