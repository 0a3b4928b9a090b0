/*
 * Calls ignore_file_size_signal before the run, whose result becomes the exit status.
 */
#include "common/files/file_size_signal.h"
#include "skedlgtfs/feed_run.h"

int main(int argc, char **argv)
{
	ignore_file_size_signal();
	return run_skedlgtfs(argc, argv);
}
