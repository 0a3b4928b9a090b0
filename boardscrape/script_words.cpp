#include "boardscrape/script_words.h"

#include "common/text/ascii.h"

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

} // namespace

const char *unscriptable_word_reason(const char *word, script_shell shell)
{
	// Single quotes hold every byte for a POSIX shell.
	if (shell == script_shell::posix_sh)
		return nullptr;
	// Inside double quotes cmd has no way to write a double quote that
	// both cmd and the program's argument parser read back as one.
	if (strchr(word, '"') != nullptr)
		return "it holds a double quote";
	// cmd ends a command at a line end and reads some control bytes
	// (Ctrl-Z among them) as the end of the file; none may stand inside a
	// word.
	for (const char *byte = word; *byte != '\0'; byte++)
		if (is_control(*byte))
			return "it holds a control character";
	// cmd reads a batch file in the console's code page and hands the
	// program a converted word: a byte above 127 may reach wget as
	// another byte, or name another file.
	for (const char *byte = word; *byte != '\0'; byte++)
		if (static_cast<unsigned char>(*byte) > 127)
			return "it holds a byte above 127, which cmd would change";
	return nullptr;
}

void print_script_word(const char *word, script_shell shell, FILE *out)
{
	if (shell == script_shell::posix_sh)
		print_shell_word(word, out);
	else
		print_batch_word(word, out);
}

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

void print_batch_word(const char *word, FILE *out)
{
	// Between double quotes cmd takes & | < > ^ ( ) as plain bytes; only
	// "%" still starts an expansion in a batch file, and "%%" is one "%".
	fputc('"', out);
	const char *end = word + strlen(word);
	for (const char *byte = word; byte != end; byte++) {
		if (*byte == '%')
			fputs("%%", out);
		else
			fputc(*byte, out);
	}
	// An argument parser reads 2n backslashes before a quote as n
	// backslashes and the quote as the word's end, so the trailing run of
	// backslashes is written a second time.
	for (const char *tail = end; tail != word && tail[-1] == '\\'; tail--)
		fputc('\\', out);
	fputc('"', out);
}
