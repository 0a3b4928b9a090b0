#include "boardscrape/hourly_boards.h"

#include "boardscrape/page_note.h"
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/page_extract.h"
#include "boardscrape/pages/page_search.h"
#include "common/files/file_open.h"
#include "common/files/written_file.h"
#include "common/pages/page_markers.h"
#include "common/reports/report.h"
#include "common/text/bounded_copy.h"
#include "net/download_progress.h"
#include "net/fetch.h"
#include "net/pause.h"
#include "net/reply_rule.h"
#include "net/request_safety.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t board_address_size = 512;
constexpr int hours_per_day = 24;

// Room for one "%20" more than the board address may hold, so that an
// href too long for the board address shows as one longer than 511.
constexpr size_t scratch_address_size = board_address_size + 3;

void pass_over_station(const char *station, const char *why)
{
	report_passing_over("station", station, why);
}

// Length of a URL parameter value: up to the next "&", "#" or the end.
size_t value_length(const char *value)
{
	return strcspn(value, "&#");
}

// The board address of the saved station page, into `address` of `size`
// bytes, or false when it has none or it does not fit (a cut address would
// fetch the wrong board).
bool find_board_address(const page_buffer &page, const char *station, char *address, size_t size)
{
	const char *content = find_text(page, page.start, station_page_content);
	const char *link = find_text(page, find_text(page, content, station_page_board_link_class), station_page_link);
	if (link == nullptr) {
		note_no_board_address(page, station);
		return false;
	}

	char scratch[scratch_address_size];
	char link_text[board_address_size];
	extract_link(page, link, scratch, sizeof scratch, link_text, sizeof link_text);
	if (!fits_in(size, scratch)) {
		pass_over_station(station, "its board address is too long");
		return false;
	}
	copy_bounded(address, size, scratch);
	return true;
}

// Makes the address ask for departures, with 00:00 for "actual". Returns
// the time value inside the address, or null when it has none.
char *prepare_time_value(char *address)
{
	char *arrivals = find_text_in_writable_string(address, "boardType=arr");
	if (arrivals != nullptr)
		memcpy(arrivals - 3, "dep", 3);

	char *time = find_text_in_writable_string(address, "time=");
	if (time == nullptr || value_length(time) < 2)
		return nullptr;
	if (strncmp(time, "actual", 6) == 0) {
		memcpy(time, "00:00", 5);
		memmove(time + 5, time + 6, strlen(time + 6) + 1);
	}
	return time;
}

// Names a board whose reply did not end well. The board is read all the
// same: the trains it names are real, and their own pages are judged
// when they are downloaded. True when the reply ended well.
bool report_board_reply(const char *page_name, const reply_ending *ending)
{
	reply_reason reason;
	const char *failure = reply_failure(ending, &reason);
	if (failure != nullptr)
		report_error_text(page_name, failure);
	return failure == nullptr;
}

// The boards of the station under way, counted in their progress lines.
download_progress board_progress;

// Downloads one hourly board into `page_name` and adds its trains to
// `list`. A
// board file that could not be written in full is reported and not read.
// `number` counts the station's boards from 1.
void download_board(page_buffer *page, train_list *list, const char *page_name, int number, const char *address,
		    bool with_wget_line)
{
	report_progress("#   Page ", page_name, progress_note(&board_progress, number));

	open_failure failure;
	FILE *file = open_file_to_write(page_name, "w+", &failure);
	if (file == nullptr) {
		report_open_failure(page_name, failure);
		return;
	}
	errno = 0;
	if (with_wget_line)
		fprintf(file, "#wget %s\n", address);
	// Only a board whose reply ended well is named when it gives no train:
	// a failed download has its line already.
	reply_ending ending;
	bool ended_well = fetch_page(file, address, &ending) == fetch_outcome::reply_ended &&
			  report_board_reply(page_name, &ending);
	int error = write_error(file, errno);
	if (error == 0) {
		rewind(file);
		board_reading reading;
		parse_board_page(page, list, file, &reading);
		if (ended_well)
			note_board_reading(*page, page_name, reading, page_source::download);
	}
	int closing = close_error(file);
	if (error == 0)
		error = closing;
	if (error != 0)
		report_error(page_name, error);
	pause_between_requests();
}

// The boards of one pass, numbered on from `first_number`.
void download_pass(page_buffer *page, train_list *list, const char *prefix, int first_number, char *address,
		   char *time, bool with_wget_line)
{
	char page_name[16];
	char hour[3];
	for (int h = 0; h < hours_per_day; h++) {
		snprintf(hour, sizeof hour, "%02d", h);
		memcpy(time, hour, 2);
		snprintf(page_name, sizeof page_name, "%s%02d", prefix, h);
		download_board(page, list, page_name, first_number + h, address, with_wget_line);
	}
}

} // namespace

int download_hourly_boards(page_buffer *page, train_list *list, const char *station_file_name, FILE *file)
{
	char address[board_address_size];

	if (!load_page(page, file) || !find_board_address(*page, station_file_name, address, sizeof address))
		return 0;
	// Such an address would fail for each of the 48 boards, each with a
	// pause: the station is passed over once instead.
	if (const char *hazard = request_hazard(address)) {
		report_passing_over("station", station_file_name, "its board address holds ", hazard);
		return 0;
	}
	char *time = prepare_time_value(address);
	if (time == nullptr) {
		pass_over_station(station_file_name, "its board address has no time value");
		return 0;
	}
	report_progress("#Getting all timetable pages for ", station_file_name, "...");

	// The type value is found before the departure pass, which writes only
	// the hour digits, so that the count knows whether arrivals follow.
	char *type = find_text_in_writable_string(address, "boardType=");
	bool with_arrivals = type != nullptr && value_length(type) >= 3;
	start_download_progress(&board_progress, with_arrivals ? 2 * hours_per_day : hours_per_day);
	download_pass(page, list, "Dep", 1, address, time, true);

	if (!with_arrivals) {
		pass_over_station(station_file_name, "its board address has no board type, so no arrival boards");
		return 1;
	}
	memcpy(type, "arr", 3);
	download_pass(page, list, "Arr", hours_per_day + 1, address, time, false);
	return 1;
}
