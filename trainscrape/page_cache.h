// The cache of train pages: a train page is downloaded into a file of its
// own name the first time it is wanted, and read from that file ever
// after. Saved pages named on the command line are read the same way,
// without a download.
#pragma once

// How a read of the cache came out. Every outcome but `read` has been
// reported on standard error by the time it is given.
enum class cache_outcome {
	read,           // the file, found or made by the download just now, was read whole
	not_downloaded, // the file was missing and its download made none
	not_read,       // the file cannot be opened or read: "NAME: DESCRIPTION"
};

// The outcome and, for `read` only, the text: the file's content followed
// by a NUL byte (read_whole_file), which the caller owns and may free; a
// page that a browser saved comes as the site sent it (saved_page.h).
struct cached_page {
	cache_outcome outcome;
	char *text;
};

// Reads the file `file_name`. When it does not exist and `page_path` is
// given, the page is downloaded into it first (download_cache_file).
cached_page read_cached_page(const char *file_name, const char *page_path);
