/*
 * Ignores SIGXFSZ for the whole process; programs started by exec inherit this.
 */
#include "common/files/file_size_signal.h"

#include <csignal>

void ignore_file_size_signal()
{
	signal(SIGXFSZ, SIG_IGN);
}
