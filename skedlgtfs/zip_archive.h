// A zip archive of a few files, each deflated through zlib, written in
// one go: local headers and data, then the central directory. Every entry
// bears the same fixed time, so that the same files always give the same
// bytes.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct zip_entry {
	std::string name; // ASCII
	std::string data; // deflated
	unsigned long crc; // of the data before deflating
	size_t size; // before deflating
};

// Deflates `text` into an entry called `name`. False when zlib fails or the
// text is too large for a zip without its 64-bit extension (4 GiB).
bool make_zip_entry(const char *name, std::string_view text, zip_entry &out);

// Writes the archive of `entries` on `file`. False when a write fails (the
// stream's error flag tells) or the archive would pass 4 GiB.
bool write_zip_archive(FILE *file, const std::vector<zip_entry> &entries);
