// What a run must spend on a page apart from reading its rows, timed by
// bench/run against grep on the same page: the page loaded whole and cut
// into lines, as the parsers need it; that and one search over all of it,
// as a board needs for the sentence that says no train runs; and a board's
// trains put into the train list, each once, with no page read at all.
//
//   page_floor load FILE     load_page alone
//   page_floor search FILE   load_page, then a search of the whole page
//                            for a text that it does not hold
//   page_floor list FILE     add_train for each line "NAME<tab>ADDRESS"
//                            of FILE (a board's rows, in their order)
//
// Prints only a figure that depends on the work, so that none is left out.
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_search.h"
#include "boardscrape/pages/train_list.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The lines of `file` as names and addresses, read before the timing
// that matters: the file is small beside the page it comes from.
int add_listed_trains(FILE *file)
{
	std::vector<char> bytes;
	char block[65536];
	for (size_t got; (got = fread(block, 1, sizeof block, file)) > 0;)
		bytes.insert(bytes.end(), block, block + got);
	bytes.push_back('\0');
	std::vector<const char *> fields;
	for (char *at = bytes.data(); *at != '\0';) {
		char *tab = strchr(at, '\t');
		char *end = strchr(at, '\n');
		if (tab == nullptr || end == nullptr || tab > end)
			break;
		*tab = *end = '\0';
		fields.push_back(at);
		fields.push_back(tab + 1);
		at = end + 1;
	}
	train_list trains;
	for (size_t i = 0; i + 1 < fields.size(); i += 2)
		add_train(&trains, fields[i], fields[i + 1]);
	return count_entries(&trains);
}

} // namespace

int main(int argc, char **argv)
{
	const char *step = argc == 3 ? argv[1] : "";
	if (strcmp(step, "load") != 0 && strcmp(step, "search") != 0 && strcmp(step, "list") != 0) {
		fputs("usage: page_floor load|search|list FILE\n", stderr);
		return 2;
	}
	FILE *file = fopen(argv[2], "r");
	if (file == nullptr) {
		perror(argv[2]);
		return 2;
	}
	if (strcmp(step, "list") == 0) {
		printf("%d trains\n", add_listed_trains(file));
	} else {
		if (!load_page(file))
			return 1;
		if (strcmp(step, "search") == 0)
			printf("%s\n", find_text(page_start(), "aucun train ne circule") != nullptr ? "found" : "absent");
	}
	fclose(file);
	return 0;
}
