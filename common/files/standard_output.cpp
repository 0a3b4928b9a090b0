#include "common/files/standard_output.h"

#include "common/files/written_file.h"
#include "common/reports/report.h"

#include <cerrno>
#include <cstdio>

namespace {

// The error number of the first failed write to standard output, or 0.
int standard_output_error;

} // namespace

bool flush_standard_output()
{
	// errno as the last writes left it names a failure that came while
	// the buffer was being emptied inside one of them.
	int error = write_error(stdout, errno);
	if (error != 0 && standard_output_error == 0)
		standard_output_error = error;
	return standard_output_error == 0;
}

bool standard_output_written(const char *program)
{
	if (flush_standard_output())
		return true;
	report_standard_output_failure(program, standard_output_error);
	return false;
}
