// read_download_script on any bytes as a link file. The link list lives
// for a whole run in the program; here each input has its own.
#include "boardscrape/download_script.h"
#include "boardscrape/link_list.h"
#include "fuzz_support.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Reads `printed` back as a POSIX shell reads one word made of safe
// bytes, single-quoted runs and backslash-escaped bytes. False when the
// shell would see anything else (a second word, an expansion, a
// redirection...).
bool read_shell_word(const std::string &printed, std::string *word)
{
	word->clear();
	bool quoted = false;
	for (size_t i = 0; i < printed.size(); i++) {
		char c = printed[i];
		if (quoted) {
			if (c == '\'')
				quoted = false;
			else
				*word += c;
		} else if (c == '\'') {
			quoted = true;
		} else if (c == '\\' && i + 1 < printed.size()) {
			*word += printed[++i];
		} else if (isalnum(static_cast<unsigned char>(c)) || strchr("%+,-./:=@_", c) != nullptr) {
			*word += c;
		} else {
			return false;
		}
	}
	return !quoted && !printed.empty();
}

void check_shell_word(const char *text)
{
	char *printed = nullptr;
	size_t printed_size = 0;
	FILE *out = open_memstream(&printed, &printed_size);
	FUZZ_CHECK(out != nullptr);
	print_shell_word(text, out);
	fclose(out);
	std::string word;
	FUZZ_CHECK(read_shell_word(std::string(printed, printed_size), &word));
	FUZZ_CHECK(word == text);
	free(printed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	silence_stdout();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	file_handle file = input_file(data, size);
	link_list links;
	read_download_script(&links, file.get());
	for (const link_entry *entry = links.front; entry != nullptr; entry = entry->next) {
		FUZZ_CHECK(strlen(entry->name) < link_line_size);
		FUZZ_CHECK(strchr(entry->name, ' ') == nullptr);
		FUZZ_CHECK(entry->address != nullptr);
		FUZZ_CHECK(entry->address[0] != ' ');
		check_shell_word(entry->name);
		check_shell_word(entry->address);
	}
	return 0;
}
