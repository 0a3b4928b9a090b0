// boardscrape: train records from saved pages of the timetable site.
#include "boardscrape/hourly_boards.h"
#include "boardscrape/mode_table.h"
#include "boardscrape/pages/board_page.h"
#include "boardscrape/pages/train_page.h"
#include "boardscrape/retrieve.h"
#include "common/files/file_size_signal.h"
#include "common/files/standard_output.h"
#include "net/startup.h"

int main(int argc, char **argv)
{
	ignore_file_size_signal();
	// The lists of the run, which live until the program ends, and the
	// page that every load of the run replaces.
	train_list trains;
	link_list links;
	page_buffer page;
	const mode_steps steps{
		parse_board_page,
		parse_train_page,
		net_startup,
		download_hourly_boards,
		retrieve_trains,
		&page,
		&trains,
		&links,
	};
	int status = run_boardscrape(steps, argc, argv);
	return standard_output_written("boardscrape") ? status : 1;
}
