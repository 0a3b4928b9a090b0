// Whole files as NUL-ended page texts, and the cache of train pages: a
// train page is downloaded into a file of its own name the first time it
// is wanted, and read from that file ever after.
#pragma once
#include <cstddef>

// The content of `file_name` followed by a NUL byte, in a block of the
// file's size plus 4 bytes that the caller owns and may free. Text mode:
// the text may be shorter than the file.
//
// When the file does not exist and `page_path` is given, the page at the
// site's base address followed by `page_path` is downloaded first; only a
// download that succeeded and whose reply ended well (reply_check.h)
// becomes the file, and a pause follows every download attempt. Null when there is no text; every cause but a failed
// download (which fetch_page reports) is reported on standard error as
// "NAME: DESCRIPTION", or the description alone for an empty name.
char *read_cached_page(const char *file_name, const char *page_path);

// Writes `base` followed by `page_path` into `address` (of `size` bytes),
// each blank of the path as "%20". 0, with `address` empty, when the
// whole address does not fit.
int build_page_address(char *address, size_t size, const char *base, const char *page_path);
