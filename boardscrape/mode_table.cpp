/*
 * Picks a mode from the first argument and runs it: start-up, header, the files of each pattern in
 * turn, close-down. A mode is a row of function pointers in which a null start-up or close-down is
 * skipped, and the handlers reach the parsers and the network through the steps the caller passes
 * in. Board files fill the shared train list that close-down retrieves from, so close-down has to
 * follow the last pattern.
 */
#include "boardscrape/mode_table.h"

#include "boardscrape/download_script.h"
#include "boardscrape/file_set.h"
#include "boardscrape/page_note.h"
#include "boardscrape/pattern_note.h"
#include "boardscrape/terminal_note.h"
#include "common/files/file_open.h"
#include "common/reports/report.h"
#include "common/schedule/schedule_text.h"

#include <cerrno>
#include <cstring>

namespace {

void handle_board(const mode_steps &steps, FILE *file, const char *name)
{
	board_reading reading;
	steps.parse_board_page(steps.page, steps.trains, file, &reading);
	note_board_reading(*steps.page, name, reading, page_source::board_mode);
}

void handle_station(const mode_steps &steps, FILE *file, const char *name)
{
	steps.download_hourly_boards(steps.page, steps.trains, name, file);
}

void handle_train_page(const mode_steps &steps, FILE *file, const char *name)
{
	train_page_reading reading = steps.parse_train_page(steps.page, file, name);
	note_train_page_reading(*steps.page, name, reading, page_source::train_mode);
}

void handle_link_file(const mode_steps &steps, FILE *file, const char *name)
{
	read_download_script(steps.links, file, name);
}

int start_network(const mode_steps &steps)
{
	return steps.net_startup();
}

// Board mode starts the socket library only once every board is read.
int start_network_and_retrieve(const mode_steps &steps)
{
	// A failure here makes the run end with status 1, after the header and the boards but before
	// any train is retrieved.
	if (!steps.net_startup())
		return 0;
	steps.retrieve_trains(steps.page, steps.trains);
	return 1;
}

int retrieve(const mode_steps &steps)
{
	steps.retrieve_trains(steps.page, steps.trains);
	return 1;
}

// This mode needs the network before its first file, because handling a station page already
// downloads boards.
constexpr mode_row all_boards_mode{"-a", start_network, handle_station, retrieve};
constexpr mode_row train_page_mode{"-t", nullptr, handle_train_page, nullptr};
constexpr mode_row script_mode{"-l", nullptr, handle_link_file, nullptr};
// The null option marks the mode that is chosen by default; it stays out of option_modes, whose
// options are passed to strcmp.
constexpr mode_row board_mode{nullptr, nullptr, handle_board, start_network_and_retrieve};

// The options, in the order they are compared.
constexpr const mode_row *option_modes[] = {&all_boards_mode, &train_page_mode, &script_mode};

void handle_pattern(const mode_steps &steps, const mode_row &mode, const char *pattern)
{
	// Replaces the global file set, so nothing called from the loop below may expand another
	// pattern.
	expand_pattern(pattern);
	if (file_set.first == nullptr)
		note_empty_pattern(pattern);
	for (const file_set_entry *entry = file_set.first; entry != nullptr; entry = entry->next) {
		const char *path = file_set_path(entry);
		// A link that the pattern matched is followed, as the user named
		// it; a FIFO, device or socket is refused without waiting on it.
		open_failure failure;
		FILE *file = open_file_to_read(path, links::followed, &failure);
		if (file == nullptr) {
			// A file that cannot be opened is reported and skipped; the rest of the pattern still
			// runs.
			report_open_failure(path, failure);
			continue;
		}
		// Handlers get the bare name, not the path, and leave the file open for the fclose here.
		mode.handle_file(steps, file, entry->name);
		fclose(file);
	}
}

} // namespace

const mode_row &select_mode(const char *first_argument)
{
	for (const mode_row *mode : option_modes)
		if (strcmp(first_argument, mode->option) == 0)
			return *mode;
	// An unknown option lands here too, and is then expanded as a pattern.
	return board_mode;
}

int run_boardscrape(const mode_steps &steps, int argc, char **argv)
{
	// Without arguments one station board is read from standard input, and
	// that is the whole run.
	if (argc < 2) {
		note_terminal_input();
		board_reading reading;
		steps.parse_board_page(steps.page, steps.trains, stdin, &reading);
		// Returns before the header and close-down, so the trains read are not retrieved.
		return 0;
	}

	const mode_row &mode = select_mode(argv[1]);
	// With "-t a.htm" the patterns start at 2; with "a.htm" alone, argument 1 is itself a pattern.
	int first_pattern = mode.option != nullptr ? 2 : 1;

	if (mode.start_up != nullptr && !mode.start_up(steps))
		return 1;
	fputs(boardscrape_header, stdout);
	for (int i = first_pattern; i < argc; i++)
		handle_pattern(steps, mode, argv[i]);
	if (mode.close_down != nullptr && !mode.close_down(steps))
		return 1;
	return 0;
}
