// The feed reaches its name whole or not at all.
#include "skedlgtfs/feed_run.h"

#include "common/files/part_file.h"
#include "common/files/written_file.h"
#include "common/reports/report.h"
#include "skedlgtfs/zip_archive.h"

#include <cerrno>
#include <string>

namespace {

// Tries names beside `output` until one is free.
constexpr int temporary_names = 100;

// For "feed.zip" the names run from "feed.zip.part" through "feed.zip.part1" to "feed.zip.part99".
// Only EEXIST leads to the next one; after a failure the caller reports the last name tried with
// errno.
FILE *create_temporary_beside(const std::string &output, std::string &name)
{
	for (int i = 0; i < temporary_names; i++) {
		name = output + ".part" + (i == 0 ? std::string() : std::to_string(i));
		FILE *file = create_new_binary_file(name.c_str());
		if (file != nullptr || errno != EEXIST)
			return file;
	}
	return nullptr;
}

// 0 when the archive reached the file whole; otherwise the error number.
int archive_error(FILE *file, const std::vector<zip_entry> &entries)
{
	// Cleared so that an older error is not taken for one of this write.
	errno = 0;
	int written = write_zip_archive(file, entries);
	int error = write_error(file, errno);
	int closing = close_error(file);
	// An error from writing is kept over one from closing, as it came first.
	if (error == 0 && closing != 0)
		error = closing;
	// A failed write without an error number still needs one, since 0 means success to the caller.
	if (error == 0 && !written)
		error = EFBIG;
	return error;
}

} // namespace

bool write_feed_file(const char *output, const std::vector<feed_table> &tables)
{
	std::vector<zip_entry> entries(tables.size());
	for (size_t i = 0; i < tables.size(); i++) {
		// The entries are made before the temporary file, so a failure here leaves nothing to
		// remove.
		if (!make_zip_entry(tables[i].file_name, tables[i].text, entries[i])) {
			report_error_text(output, "the feed is too large for a zip file");
			return false;
		}
	}
	std::string temporary;
	FILE *file = create_temporary_beside(output, temporary);
	if (file == nullptr) {
		report_error(temporary.c_str(), errno);
		return false;
	}
	int error = archive_error(file, entries);
	if (error == 0 && !move_over(temporary.c_str(), output))
		error = errno;
	// The error number is already held in a local, so removing the file cannot change what is
	// reported.
	if (error != 0) {
		remove_file_entry(temporary.c_str());
		report_error(output, error);
		return false;
	}
	return true;
}
