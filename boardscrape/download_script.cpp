#include "boardscrape/download_script.h"

#include "boardscrape/link_list.h"
#include "boardscrape/pages/page_buffer.h"
#include "common/alloc.h"
#include "common/ascii.h"
#include "common/file_name_check.h"

#include <cstring>
#include <string_view>

namespace {

// Bytes that no POSIX shell treats specially anywhere in a word.
bool is_safe_byte(unsigned char byte)
{
	if (is_letter(byte) || is_digit(byte))
		return true;
	return byte != '\0' && strchr("%+,-./:=@_", byte) != nullptr;
}

bool is_safe_word(std::string_view word)
{
	if (word.empty())
		return false;
	for (char byte : word)
		if (!is_safe_byte(static_cast<unsigned char>(byte)))
			return false;
	return true;
}

// A link line: "#'", the name up to the first space, the spaces, the address.
void take_link_line(char *line)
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
	link_entry *entry = add_link(name);
	if (entry->address == nullptr)
		entry->address = copy_text_or_exit(address);
}

void print_wget_line(const link_entry *entry)
{
	// The file name word is the name and ".tr"; a name holds at most
	// link_line_size - 3 bytes, so the word always fits.
	char file_name[link_line_size + sizeof ".tr"];
	snprintf(file_name, sizeof file_name, "%s.tr", entry->name);

	const char *address = entry->address != nullptr ? entry->address : "";

	fputs("wget ", stdout);
	// An address that begins with "-" would be read as an option.
	if (address[0] == '-')
		fputs("-- ", stdout);
	print_shell_word(address, stdout);
	fputs(" > ", stdout);
	print_shell_word(file_name, stdout);
	fputc('\n', stdout);
}

} // namespace

void print_shell_word(const char *word, FILE *out)
{
	if (is_safe_word(word)) {
		fputs(word, out);
		return;
	}
	fputc('\'', out);
	for (const char *byte = word; *byte != '\0'; byte++) {
		if (*byte == '\'')
			fputs("'\\''", out);
		else
			fputc(*byte, out);
	}
	fputc('\'', out);
}

void read_download_script(FILE *file)
{
	char line[link_line_size];
	while (read_file_line(line, sizeof line, file))
		take_link_line(line);
	for (const link_entry *entry = link_list; entry != nullptr; entry = entry->next)
		print_wget_line(entry);
}
