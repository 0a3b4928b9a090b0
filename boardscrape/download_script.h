// Script mode: link lines of the form "#'NAME ADDRESS" become a shell
// script of wget command lines that fetch each train's page into NAME.tr.
#pragma once
#include <cstdio>

// Size of the buffer each line is read into: longer lines come in pieces.
constexpr int link_line_size = 256;

// Reads the link lines of `file` into the link list, then prints the whole
// list as "wget ADDRESS > NAME.tr" lines on standard output.
void read_download_script(FILE *file);

// Prints `word` so that a POSIX shell reads it back as that one word:
// unchanged when it is made only of safe bytes, otherwise in single quotes.
void print_shell_word(const char *word, FILE *out);
