// boardscrape: train records from saved pages of the timetable site.
#include "boardscrape/mode_table.h"
#include "common/standard_output.h"

int main(int argc, char **argv)
{
	int status = run_boardscrape(argc, argv);
	return standard_output_written("boardscrape") ? status : 1;
}
