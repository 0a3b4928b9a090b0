#include "boardscrape/download_script.h"

#include "boardscrape/link_list.h"
#include "boardscrape/pages/page_buffer.h"
#include "boardscrape/saved_link_list.h"
#include "common/files/file_name_check.h"
#include "common/reports/report.h"
#include "common/text/ascii.h"

#include <cstdlib>
#include <cstring>

namespace {

// A link line: "#'", the name up to the first space, the spaces, the address.
void take_link_line(link_list *list, char *line)
{
	if (line[0] != '#' || line[1] != '\'')
		return;
	char *name = line + 2;
	char *space = strchr(name, ' ');
	if (space == nullptr)
		return;
	*space = '\0';
	char *address = space + 1;
	while (is_blank(*address))
		address++;

	// The name becomes a file name in the working directory.
	if (!check_file_name(name))
		return;
	link_entry *entry = add_link(list, name);
	if (entry->address == nullptr)
		set_link_address(list, entry, address);
}

// Prints the entry's line of the script, "wget -O - ADDRESS > NAME.tr", or,
// when `shell` cannot be given the name or the address as one word, a
// line on standard error that says so in its place.
void print_wget_line(const link_entry *entry, script_shell shell, FILE *out)
{
	const char *address = entry->address != nullptr ? entry->address : "";
	if (const char *reason = unscriptable_word_reason(entry->name, shell)) {
		report_refusing("file name", entry->name, reason);
		return;
	}
	if (const char *reason = unscriptable_word_reason(address, shell)) {
		report_refusing("address", address, reason);
		return;
	}

	// The file name word is the name and ".tr"; a name holds at most
	// link_line_size - 3 bytes, so the word always fits.
	char file_name[link_line_size + sizeof ".tr"];
	snprintf(file_name, sizeof file_name, "%s.tr", entry->name);

	// "-O -" makes wget write the page on its standard output, which the
	// redirection sends into the train page file.
	fputs("wget -O - ", out);
	// An address that begins with "-" would be read as an option.
	if (address[0] == '-')
		fputs("-- ", out);
	print_script_word(address, shell, out);
	fputs(" > ", out);
	print_script_word(file_name, shell, out);
	fputc('\n', out);
}

} // namespace

void print_download_script(const link_list *list, script_shell shell, FILE *out)
{
	for (const link_entry *entry = list->front; entry != nullptr; entry = entry->next)
		print_wget_line(entry, shell, out);
}

void read_download_script(link_list *list, FILE *file, const char *file_name)
{
	char line[link_line_size];
	size_t length;
	if (char *saved = read_saved_link_list(file, &length, file_name)) {
		const char *at = saved;
		while (next_text_line(&at, saved + length, line, sizeof line))
			take_link_line(list, line);
		free(saved);
	} else {
		while (read_file_line(line, sizeof line, file))
			take_link_line(list, line);
	}
	print_download_script(list, native_script_shell(), stdout);
}
