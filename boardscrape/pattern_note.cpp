#include "boardscrape/pattern_note.h"

#include "boardscrape/dir_search.h"
#include "boardscrape/file_set.h"
#include "boardscrape/messages.h"
#include "common/reports/report.h"

#include <cstring>

void note_empty_pattern(const char *pattern)
{
	if (pattern_names_folder(pattern)) {
		size_t length = strlen(pattern);
		bool ends_with_separator = directory_part_length(pattern) == length;
		report_folder_pattern(pattern, ends_with_separator ? "*.htm" : "/*.htm");
		return;
	}
	report_no_file_matches(pattern);
	if (pattern[0] == '-')
		report_line(boardscrape_usage);
}
