// The download of a train page into its cache file.
#pragma once
#include <cstddef>
#include <cstdio>

// Makes the cache file `cache_name` from a download of the page at the
// site's base address followed by `page_path`, through its temporary
// file (part_rule.h). Only a download that succeeded and whose reply
// ended well (reply_check.h) becomes the cache file, and a pause follows
// every download attempt. The cache file made, open for reading at its
// start through the descriptor that wrote it; null after a report
// (fetch_page reports a download that failed).
FILE *download_cache_file(const char *cache_name, const char *page_path);

// Writes `base` followed by `page_path` into `address` (of `size` bytes),
// each blank of the path as "%20". False, with `address` empty, when the
// whole address does not fit.
bool build_page_address(char *address, size_t size, const char *base, const char *page_path);
