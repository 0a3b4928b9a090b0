// What a run must spend on a page before it reads a single row, timed by
// bench/run against grep on the same page: the page loaded whole and cut
// into lines, as the parsers need it, and one search over all of it, as a
// board needs for the sentence that says no train runs.
//
//   page_floor load FILE     load_page alone
//   page_floor search FILE   load_page, then a search of the whole page
//                            for a text that it does not hold
//
// Prints nothing but the search's result, so that its work is not left out.
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_search.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
	if (argc != 3 || (strcmp(argv[1], "load") != 0 && strcmp(argv[1], "search") != 0)) {
		fputs("usage: page_floor load|search FILE\n", stderr);
		return 2;
	}
	FILE *file = fopen(argv[2], "r");
	if (file == nullptr) {
		perror(argv[2]);
		return 2;
	}
	if (!load_page(file))
		return 1;
	if (strcmp(argv[1], "search") == 0)
		printf("%s\n", find_text(page_start(), "aucun train ne circule") != nullptr ? "found" : "absent");
	fclose(file);
	return 0;
}
