// The temporary-file rule of the cache: a download goes into NAME'part
// beside its cache file NAME, and takes the cache file's name only once
// it is to be kept, so that a failed download (or one cut off by the end
// of the program) never leaves a cache file for later runs to trust.
#pragma once
#include <cstdio>

// A download's temporary file: its name and, while it is being written,
// the open file.
struct part_download {
	char *name;
	FILE *file;
};

// Makes the temporary file of `cache_name` anew, never opening whatever
// stands at its name: a file left by a run that was killed, or a link
// planted there, is removed first. true with `part` open for writing; false
// after "PART_NAME: DESCRIPTION" on standard error, with nothing to end.
bool start_part_download(part_download *part, const char *cache_name);

// Ends `part`, whose file is still open and holds the download, flushed.
// When `keep` is 1 the file takes the name `cache_name` and stays open:
// the result, through which the page is read back, never by its name
// again. Otherwise, or when the move fails (reported), the file is closed
// and removed, and the result is null.
FILE *end_part_download(part_download *part, const char *cache_name, int keep);
