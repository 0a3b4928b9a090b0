/*
 * Runs the scrape, then exits with 1 if standard output was not fully written.
 */
#include "common/files/file_size_signal.h"
#include "common/files/standard_output.h"
#include "trainscrape/driver.h"

int main(int argc, char **argv)
{
	ignore_file_size_signal();
	int status = run_trainscrape(argc, argv);
	return standard_output_written("trainscrape") ? status : 1;
}
