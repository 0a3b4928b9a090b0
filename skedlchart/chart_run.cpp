#include "skedlchart/chart_harvest.h"
#include "skedlchart/chart_run.h"

#include "common/files/binary_streams.h"
#include "common/reports/report.h"
#include "skedlchart/service_day.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr char usage_text[] = "usage: skedlchart [-e FROM,TO] [-s equal] [-b HH:MM] [-w HH:MM-HH:MM] [FILE...]\n";
constexpr char standard_input_name[] = "-";
constexpr size_t block_size = 1 << 20;

struct file_closer {
	void operator()(FILE *file) const { fclose(file); }
};

// Reads `file` block by block, line by line, into `h`; false, with errno
// set, on a read error. Only a line that runs over a block is copied.
bool read_harvest_file(train_harvest &h, FILE *file, const char *shown)
{
	harvest_file reader = start_harvest_file(h, shown);
	std::unique_ptr<char[]> block(new char[block_size]);
	std::string carried; // the start of a line that the last block cut
	size_t got;
	while ((got = fread(block.get(), 1, block_size, file)) > 0) {
		std::string_view text(block.get(), got);
		for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
			if (carried.empty()) {
				read_harvest_line(*reader, text.substr(0, end));
			} else {
				carried.append(text.data(), end);
				read_harvest_line(*reader, carried);
				carried.clear();
			}
		}
		carried.append(text.data(), text.size());
	}
	if (!carried.empty())
		read_harvest_line(*reader, carried);
	finish_harvest_file(*reader);
	return !ferror(file);
}

void read_input(train_harvest &h, const char *name)
{
	bool from_standard_input = strcmp(name, standard_input_name) == 0;
	std::unique_ptr<FILE, file_closer> opened;
	FILE *file = stdin;
	if (!from_standard_input) {
		opened.reset(fopen(name, "rb"));
		file = opened.get();
	}
	std::string shown = report_shown_name(name);
	if (file == nullptr || !read_harvest_file(h, file, shown.c_str())) {
		report_error(name, errno);
		h.files_unread++;
	}
}

// Reads the options; returns the index of the first file name, or -1
// after printing the usage on a mistake.
int read_options(int argc, char **argv, chart_options &options)
{
	int i = 1;
	int minutes = 0;
	service_day day; // only to check the window's form
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (strcmp(argv[i], "--") == 0)
			return i + 1;
		if (strcmp(argv[i], "-e") == 0 && i + 1 < argc && strchr(argv[i + 1], ',') != nullptr) {
			options.ends = argv[++i];
		} else if (strcmp(argv[i], "-b") == 0 && i + 1 < argc && read_day_time(argv[i + 1], &minutes)) {
			options.begin = argv[++i];
		} else if (strcmp(argv[i], "-w") == 0 && i + 1 < argc && read_window(argv[i + 1], &day)) {
			options.window = argv[++i];
		} else if (strcmp(argv[i], "-s") == 0 && i + 1 < argc && strcmp(argv[i + 1], "equal") == 0) {
			options.equal_spacing = true;
			i++;
		} else {
			fputs(usage_text, stderr);
			return -1;
		}
	}
	return i;
}

} // namespace

int run_skedlchart(int argc, char **argv)
{
	use_binary_standard_input();
	use_binary_standard_output();
	chart_options options;
	int first_file = read_options(argc, argv, options);
	if (first_file < 0)
		return 2;
	auto h = std::make_unique<train_harvest>();
	if (first_file == argc)
		read_input(*h, standard_input_name);
	for (int i = first_file; i < argc; i++)
		read_input(*h, argv[i]);
	std::string ends = options.ends != nullptr ? report_shown_name(options.ends) : std::string();
	if (options.ends != nullptr)
		options.ends = ends.c_str();
	if (!chart_harvest(stdout, *h, options))
		return 1;
	return h->lines_skipped > 0 || h->files_unread > 0 ? 1 : 0;
}
