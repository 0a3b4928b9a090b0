// boardscrape: train records from saved pages of the timetable site.
#include "boardscrape/mode_table.h"

int main(int argc, char **argv)
{
	return run_boardscrape(argc, argv);
}
