// Script mode: link lines of the form "#'NAME ADDRESS" become a shell
// script of wget command lines that fetch each train's page into NAME.tr.
#pragma once
#include <cstdio>

// One train name of the run and the first address given for it.
struct link_entry {
	link_entry *next; // the entry added before this one
	char *name;
	char *address;    // null until a link line gives one
};

// Every name of the run, the one added last first.
extern link_entry *link_list;

// Size of the buffer each line is read into: longer lines come in pieces.
constexpr int link_line_size = 256;

// The entry named exactly `name`, added at the front when there is none.
link_entry *add_link(const char *name);

// Reads the link lines of `file` into the link list, then prints the whole
// list as "wget ADDRESS > NAME.tr" lines on standard output.
void read_download_script(FILE *file);

// Prints `word` so that a POSIX shell reads it back as that one word:
// unchanged when it is made only of safe bytes, otherwise in single quotes.
void print_shell_word(const char *word, FILE *out);
