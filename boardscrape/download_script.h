// Script mode: link lines of the form "#'NAME ADDRESS" become a download
// script (a shell script, or a batch file on Windows) of wget command lines
// that fetch each train's page into NAME.tr.
// A link list that a browser saved is read as the text file it showed
// (saved_link_list.h).
#pragma once
#include "boardscrape/link_list.h"
#include "boardscrape/script_words.h"

#include <cstdio>

// Size of the buffer each line is read into: longer lines come in pieces.
constexpr int link_line_size = 256;

// Reads the link lines of `file` into `list`, then prints the whole
// list as a download script for the platform's interpreter on standard
// output (print_download_script).
void read_download_script(link_list *list, FILE *file, const char *file_name = "");

// Prints one "wget -O - ADDRESS > NAME.tr" line per entry of `list`,
// its words written for `shell`, on `out`. An entry whose name or address
// `shell` cannot be given gets a line on standard error instead.
void print_download_script(const link_list *list, script_shell shell, FILE *out);
