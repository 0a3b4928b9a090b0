#include "skedlchart/chart_run.h"

#include "common/ascii.h"
#include "common/report.h"
#include "skedlchart/binary_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr char usage_text[] = "usage: skedlchart [-e FROM,TO] [-s equal] [FILE...]\n";
constexpr char standard_input_name[] = "-";

struct file_closer {
	void operator()(FILE *file) const { fclose(file); }
};

// Reads all of `file` into `text`; false, with errno set, on a read error.
bool read_all(FILE *file, std::string &text)
{
	char block[1 << 16];
	size_t got;
	while ((got = fread(block, 1, sizeof block, file)) > 0)
		text.append(block, got);
	return !ferror(file);
}

// The name as messages show it: each control byte as "?".
std::string shown_name(const char *name)
{
	std::string shown(name);
	for (char &c : shown)
		if (is_control(c))
			c = '?';
	return shown;
}

void read_input(harvest &h, const char *name)
{
	bool from_standard_input = strcmp(name, standard_input_name) == 0;
	std::unique_ptr<FILE, file_closer> opened;
	FILE *file = stdin;
	if (!from_standard_input) {
		opened.reset(fopen(name, "rb"));
		file = opened.get();
	}
	std::string text;
	if (file == nullptr || !read_all(file, text)) {
		report_error(name, errno);
		h.files_unread++;
		return;
	}
	read_harvest_text(h, text, shown_name(name).c_str());
}

// Reads the options; returns the index of the first file name, or -1
// after printing the usage on a mistake.
int read_options(int argc, char **argv, chart_options &options)
{
	int i = 1;
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (strcmp(argv[i], "--") == 0)
			return i + 1;
		if (strcmp(argv[i], "-e") == 0 && i + 1 < argc && strchr(argv[i + 1], ',') != nullptr) {
			options.ends = argv[++i];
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
	use_binary_standard_streams();
	chart_options options;
	int first_file = read_options(argc, argv, options);
	if (first_file < 0)
		return 2;
	auto h = std::make_unique<harvest>();
	if (first_file == argc)
		read_input(*h, standard_input_name);
	for (int i = first_file; i < argc; i++)
		read_input(*h, argv[i]);
	std::string ends = options.ends != nullptr ? shown_name(options.ends) : std::string();
	if (options.ends != nullptr)
		options.ends = ends.c_str();
	if (!chart_harvest(stdout, *h, options))
		return 1;
	return h->lines_skipped > 0 || h->files_unread > 0 ? 1 : 0;
}
