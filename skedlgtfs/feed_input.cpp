#include "skedlgtfs/feed_input.h"

#include "common/files/stream_rest.h"
#include "common/reports/report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char standard_input_name[] = "-";
constexpr size_t block_size = 1 << 20;

struct file_closer {
	void operator()(FILE *file) const { fclose(file); }
};

// Hands each line of `file` to `reader`; a line that runs over the end
// of a block is gathered in `line` first. False on a read error.
bool read_lines(FILE *file, feed_reader &reader)
{
	std::unique_ptr<char[]> block(new char[block_size]);
	std::string line;
	size_t got;
	while ((got = fread(block.get(), 1, block_size, file)) > 0) {
		const char *at = block.get(), *end = at + got;
		while (const char *feed = static_cast<const char *>(memchr(at, '\n', end - at))) {
			std::string_view piece(at, feed - at);
			if (!line.empty()) {
				line.append(piece);
				piece = line;
			}
			read_feed_line(reader, piece);
			line.clear();
			at = feed + 1;
		}
		line.append(at, end - at);
	}
	if (!line.empty())
		read_feed_line(reader, line);
	return !ferror(file);
}

} // namespace

bool read_schedule_file(feed_harvest &h, const char *name)
{
	std::unique_ptr<FILE, file_closer> opened;
	FILE *file = stdin;
	if (strcmp(name, standard_input_name) != 0) {
		opened.reset(fopen(name, "rb"));
		file = opened.get();
	}
	std::string shown = report_shown_name(name);
	feed_reader reader{h, shown.c_str()};
	errno = 0;
	if (file == nullptr || !read_lines(file, reader)) {
		report_error(name, errno);
		return false;
	}
	return true;
}

bool read_stations_file(const char *name, std::string &text)
{
	// A stations file names each station once: a few MiB at the most.
	constexpr size_t stations_limit = 64 << 20;
	std::unique_ptr<FILE, file_closer> file(fopen(name, "rb"));
	if (file == nullptr) {
		report_error(name, errno);
		return false;
	}
	stream_rest rest;
	read_stream_rest(file.get(), stations_limit, 0, &rest);
	std::unique_ptr<char, decltype(&free)> owned(rest.bytes, &free);
	if (rest.outcome == rest_outcome::read_error)
		report_error(name, rest.error);
	else if (rest.outcome == rest_outcome::over_limit)
		report_over_limit(name, stations_limit);
	else
		text.assign(rest.bytes, rest.length);
	return rest.outcome == rest_outcome::whole;
}
