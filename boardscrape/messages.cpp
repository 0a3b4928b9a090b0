/*
 * Writes the notes about patterns on standard error; the user's names go through put_masked_name,
 * the fixed text around them directly.
 */
#include "boardscrape/messages.h"

#include "common/reports/report.h"

#include <cstdio>

void report_no_file_matches(const char *pattern)
{
	fputs("boardscrape: no file matches '", stderr);
	put_masked_name(pattern);
	fputs("'; the manual page boardscrape(1) says more\n", stderr);
}

void report_folder_pattern(const char *name, const char *pattern_tail)
{
	put_masked_name(name);
	fputs(": a folder; name its pages, as in '", stderr);
	put_masked_name(name);
	fprintf(stderr, "%s'\n", pattern_tail);
}
