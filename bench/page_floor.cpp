// What a run must spend on a page apart from reading its rows, timed by
// bench/run against grep on the same page: the page loaded whole and cut
// into lines, as the parsers need it; that and one search over all of it,
// as a board needs for the sentence that says no train runs; and a board's
// trains put into the train list, each once, with no page read at all.
//
//   page_floor load FILE     load_page alone (FILE "-": standard input,
//                            which a pipe gives line by line)
//   page_floor search FILE   load_page, then a search of the whole page
//                            for a text that it does not hold
//   page_floor list FILE     add_train for each line "NAME<tab>ADDRESS"
//                            of FILE (a board's rows, in their order)
//   page_floor read FILE     the reading of FILE that "list" does, alone,
//                            so that the list's own time is the difference
//
// Prints only a figure that depends on the work, so that none is left out.
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/pages/page_search.h"
#include "boardscrape/pages/train_list.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The lines "NAME<tab>ADDRESS" of `file`, split where they lie into a
// buffer read with one fread: the names and addresses in turn.
std::vector<const char *> listed_trains(FILE *file, std::vector<char> *bytes)
{
	std::vector<const char *> fields;
	if (fseek(file, 0, SEEK_END) != 0)
		return fields;
	long size = ftell(file);
	rewind(file);
	if (size < 0)
		return fields;
	bytes->assign(static_cast<size_t>(size) + 1, '\0');
	size_t got = fread(bytes->data(), 1, static_cast<size_t>(size), file);
	(*bytes)[got] = '\0';
	for (char *at = bytes->data(); *at != '\0';) {
		char *tab = strchr(at, '\t');
		char *end = strchr(at, '\n');
		if (tab == nullptr || end == nullptr || tab > end)
			break;
		*tab = *end = '\0';
		fields.push_back(at);
		fields.push_back(tab + 1);
		at = end + 1;
	}
	return fields;
}

} // namespace

int main(int argc, char **argv)
{
	const char *step = argc == 3 ? argv[1] : "";
	bool known = false;
	for (const char *name : {"load", "search", "list", "read"})
		known = known || strcmp(step, name) == 0;
	if (!known) {
		fputs("usage: page_floor load|search|list|read FILE\n", stderr);
		return 2;
	}
	bool piped = strcmp(argv[2], "-") == 0 && strcmp(step, "load") == 0;
	FILE *file = piped ? stdin : fopen(argv[2], "r");
	if (file == nullptr) {
		perror(argv[2]);
		return 2;
	}
	if (strcmp(step, "list") == 0 || strcmp(step, "read") == 0) {
		std::vector<char> bytes;
		std::vector<const char *> fields = listed_trains(file, &bytes);
		if (strcmp(step, "read") == 0) {
			printf("%zu trains read\n", fields.size() / 2);
		} else {
			train_list trains;
			for (size_t i = 0; i + 1 < fields.size(); i += 2)
				add_train(&trains, fields[i], fields[i + 1]);
			printf("%d trains\n", count_entries(&trains));
		}
	} else {
		page_buffer page;
		if (!load_page(&page, file))
			return 1;
		if (strcmp(step, "search") == 0)
			printf("%s\n", find_text(page, page.start, "aucun train ne circule") != nullptr ? "found" : "absent");
	}
	if (!piped)
		fclose(file);
	return 0;
}
