/*
 * The run's status becomes the exit status unless the final check of standard output fails, which
 * gives 1.
 */
#include "common/files/file_size_signal.h"
#include "common/files/standard_output.h"
#include "skedlchart/chart_run.h"

int main(int argc, char **argv)
{
	ignore_file_size_signal();
	int status = run_skedlchart(argc, argv);
	return standard_output_written("skedlchart") ? status : 1;
}
