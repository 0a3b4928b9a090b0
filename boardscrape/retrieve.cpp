#include "boardscrape/retrieve.h"

#include "boardscrape/page_note.h"
#include "boardscrape/pages/train_list.h"
#include "boardscrape/pages/train_page.h"
#include "common/files/file_name_check.h"
#include "common/files/file_open.h"
#include "common/files/standard_output.h"
#include "common/files/written_file.h"
#include "common/memory/alloc.h"
#include "common/memory/list_sort.h"
#include "common/reports/report.h"
#include "common/schedule/schedule_text.h"
#include "common/text/bounded_copy.h"
#include "net/download_progress.h"
#include "net/fetch.h"
#include "net/pause.h"
#include "net/reply_rule.h"
#include "net/request_safety.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t file_name_size = 256;
constexpr size_t address_size = 256;
constexpr char train_file_suffix[] = ".tr";

// Names and addresses that do not fit their working buffers would name
// the wrong file or fetch the wrong page, and an address that the download
// would refuse would end the whole retrieval: such trains are passed over.
bool train_fits(const train_entry *train)
{
	if (!fits_in(file_name_size - (sizeof train_file_suffix - 1), train->name)) {
		report_passing_over("train", train->name, "its name is too long");
		return false;
	}
	if (!fits_in(address_size, train->address)) {
		report_passing_over("train", train->name, "its address is too long");
		return false;
	}
	if (const char *hazard = request_hazard(train->address)) {
		report_passing_over("train", train->name, "its address holds ", hazard);
		return false;
	}
	return true;
}

enum class download_result {
	failed,      // nothing was sent; the retrieval ends
	not_written, // the reply did not reach the file in full (reported)
	not_used,    // the reply did not end well (reported); the file keeps it
	written,
};

// Downloads the train's page into `file`, opened for writing and reading,
// and flushes it; the file stays open, so that the page is read back
// through the descriptor that wrote it: nothing put at the name meanwhile
// (a FIFO, a link, another file) is ever read.
download_result download_train_file(FILE *file, const char *file_name, const char *address)
{
	reply_ending ending;
	errno = 0;
	fetch_outcome outcome = fetch_page(file, address, &ending);
	int error = write_error(file, errno);
	if (outcome == fetch_outcome::no_request)
		return download_result::failed;
	if (error != 0) {
		report_error(file_name, error);
		return download_result::not_written;
	}
	reply_reason reason;
	if (const char *failure = reply_failure(&ending, &reason)) {
		report_reply_not_used("Not reading", file_name, failure);
		return download_result::not_used;
	}
	return download_result::written;
}

// Reads the page that `file` holds from its start, and closes it.
void print_train_file(page_buffer *page, FILE *file, const char *file_name, const char *train_name)
{
	rewind(file);
	train_page_reading reading = parse_train_page(page, file, train_name);
	// errno as the record's writes left it tells flush_standard_output
	// why standard output failed; neither the note nor the close may
	// clear it.
	int after_record = errno;
	note_train_page_reading(*page, file_name, reading, page_source::download);
	int error = close_error(file);
	errno = after_record;
	if (error != 0)
		report_error(file_name, error);
}

// Puts `list` into ascending byte order of names.
void sort_train_list(train_list *list)
{
	train_entry *last;
	list->front = sort_list_by_name(list->front, &last);
}

} // namespace

void retrieve_trains(page_buffer *page, train_list *list)
{
	char file_name[file_name_size];
	char address[address_size];

	report_line("#Retrieving timetable of each train...");
	sort_train_list(list);

	download_progress progress;
	start_download_progress(&progress, count_entries(list));
	int number = 0;
	for (train_entry *train = list->front; train != nullptr; train = train->next) {
		number++;
		if (!train_fits(train) || !check_file_name(train->name))
			continue;
		snprintf(file_name, sizeof file_name, "%s%s", train->name, train_file_suffix);

		open_failure failure;
		FILE *file = open_file_to_write(file_name, "w+", &failure);
		if (file == nullptr) {
			report_open_failure(file_name, failure);
			continue;
		}
		copy_bounded(address, sizeof address, train->address);
		report_progress("# Reading ", file_name, progress_note(&progress, number));
		download_result result = download_train_file(file, file_name, address);
		if (result != download_result::written)
			fclose(file);
		if (result == download_result::failed)
			return;
		if (result == download_result::written)
			report_progress("# Read ", file_name);

		// Every download is followed by the pause, also one whose file
		// could not be written; such a file is not read. A reply that
		// did not end well is not read either, so that no record is
		// made from a cut or error page: the train gets the record of a
		// page without a schedule.
		pause_between_requests();
		if (result == download_result::not_written)
			continue;
		if (result == download_result::not_used)
			print_terminator();
		else
			print_train_file(page, file, file_name, train->name);
		// A run stopped during a later download keeps every record made.
		flush_standard_output();
	}
}
