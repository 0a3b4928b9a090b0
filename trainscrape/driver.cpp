#include "trainscrape/driver.h"

#include "common/files/standard_output.h"
#include "common/reports/report.h"
#include "common/schedule/schedule_text.h"
#include "net/download_progress.h"
#include "net/startup.h"
#include "trainscrape/page_note.h"
#include "trainscrape/route_page.h"
#include "trainscrape/train_links.h"

#include <cstdio>

// Every link of every file is gathered before the first train page is
// read, and the link found last is handled first.
int run_trainscrape(int argc, char **argv)
{
	// The list of the run, which lives until the program ends.
	train_pages pages;
	if (argc < 2)
		note_no_arguments();
	for (int i = 1; i < argc; i++)
		if (!collect_train_links(&pages, argv[i], note_no_train_link))
			note_unread_argument(argv[i]);
	// The result is not looked at: a socket library that fails to start
	// has reported it, and the run goes on, since train pages held in
	// cache files need no network; only their downloads fail.
	net_startup();

	fputs(trainscrape_header, stdout);
	// Every train is counted; only those whose page is not in its cache
	// file are downloaded and timed, and the time left takes every train
	// still to come as a download, so it is the most the run can take.
	download_progress progress;
	start_download_progress(&progress, count_entries(&pages));
	int number = 0;
	for (const train_page *page = pages.front; page != nullptr; page = page->next) {
		number++;
		report_progress("# Train ", page->page_name, progress_note(&progress, number));
		parse_route_page(page->page_name, page->page_path);
		// A run stopped during a later download keeps every record made.
		flush_standard_output();
	}
	report_line("Finished.");
	return 0;
}
