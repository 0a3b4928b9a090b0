// The words of a download script line (the address and the file name),
// written so that the command interpreter that runs the script hands each
// one to wget, or to the redirection, as exactly that one word.
#pragma once
#include <cstdio>

// The interpreters a download script is written for.
enum class script_shell {
	posix_sh,    // sh, dash, bash: the script is a shell script
	windows_cmd, // cmd: the script is a batch file
};

// The interpreter of the platform this program was built for.
script_shell native_script_shell();

// Why `word` cannot be written as one word for `shell`, or null when it can.
const char *unscriptable_word_reason(const char *word, script_shell shell);

// Prints `word` so that `shell` reads it back as that one word. The word
// must be one for which unscriptable_word_reason gives null.
void print_script_word(const char *word, script_shell shell, FILE *out);

// The POSIX shell form: unchanged when the word is made only of safe
// bytes, otherwise in single quotes.
void print_shell_word(const char *word, FILE *out);

// The batch file form: in double quotes, every "%" doubled, and the
// backslashes that stand directly before the closing quote doubled, so
// that a program's argument parser gets the word byte for byte.
void print_batch_word(const char *word, FILE *out);
