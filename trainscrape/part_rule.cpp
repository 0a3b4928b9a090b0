#include "trainscrape/part_rule.h"

#include "common/files/part_file.h"
#include "common/memory/alloc.h"
#include "common/reports/report.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// No page name holds a single quote (a link ends at the first one), so
// the temporary name is never the cache file of another page.
constexpr char part_suffix[] = "'part";

char *part_name_for(const char *cache_name)
{
	size_t length = strlen(cache_name);
	char *name = static_cast<char *>(alloc_or_exit(length + sizeof part_suffix));
	memcpy(name, cache_name, length);
	memcpy(name + length, part_suffix, sizeof part_suffix);
	return name;
}

} // namespace

bool start_part_download(part_download *part, const char *cache_name)
{
	part->name = part_name_for(cache_name);
	remove_file_entry(part->name);
	part->file = create_new_text_file(part->name);
	if (part->file == nullptr) {
		report_error(part->name, errno);
		free(part->name);
		part->name = nullptr;
		return false;
	}
	return true;
}

FILE *end_part_download(part_download *part, const char *cache_name, int keep)
{
	FILE *file = part->file;
	if (keep && !move_over(part->name, cache_name)) {
		report_error(cache_name, errno);
		keep = 0;
	}
	if (!keep) {
		fclose(file);
		file = nullptr;
		remove_file_entry(part->name);
	}
	free(part->name);
	*part = part_download{};
	return file;
}
