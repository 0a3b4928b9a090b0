// Opening the files that the programs write in the working directory, and
// the cache files they read back, so that what stands at a name cannot
// redirect or stall a run: a symbolic link there is not followed (a train
// file would otherwise overwrite the file it points to), and a FIFO,
// device, socket or folder is refused before any byte is read or written
// (a FIFO would make the program wait for good). One source file per
// platform.
#pragma once
#include "common/reports/report.h"

#include <cstdio>

// Why a file was not opened: the error number of the failed call, or,
// for an entry that opened but is not a regular file, this program's text.
struct open_failure {
	int error;
	const char *refusal; // null when `error` says why
};

// The text for a FIFO, device or socket at the name.
constexpr char not_regular_file_text[] = "not a regular file";

// Creates the file `name`, or empties the regular file that stands there,
// and opens it in text mode with `mode` ("w" or "w+"). Null, with
// `failure` filled in, when a link, or anything but a regular file,
// stands at the name: nothing is then created, emptied or written.
FILE *open_file_to_write(const char *name, const char *mode, open_failure *failure);

// Whether a link at a name that is opened for reading is followed.
enum class links { followed, refused };

// Opens the existing regular file `name` for reading in text mode. With
// links::refused a link at the name is refused, except that a link that
// points to nothing counts as no file (ENOENT), so that the caller may
// make the file in its place. Null, with `failure` filled in, otherwise.
FILE *open_file_to_read(const char *name, links link_rule, open_failure *failure);

// The standard error report of a failed open: "NAME: TEXT".
inline void report_open_failure(const char *name, const open_failure &failure)
{
	if (failure.refusal != nullptr)
		report_error_text(name, failure.refusal);
	else
		report_error(name, failure.error);
}
