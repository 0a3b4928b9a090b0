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
// planted there, is removed first. 1 with `part` open for writing; 0
// after "PART_NAME: DESCRIPTION" on standard error, with nothing to end.
int start_part_download(part_download *part, const char *cache_name);

// Ends `part`, whose file the caller has closed: when `keep` is 1 the
// file takes the name `cache_name` (a failure is reported and the file
// removed), otherwise it is removed. 1 when the cache file was made.
int end_part_download(part_download *part, const char *cache_name, int keep);
