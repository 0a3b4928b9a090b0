// A link list that a browser saved. A browser shows a text file as a page
// whose one <pre> holds the file's text, and saves that page in the forms
// of common/pages/saved_page.h.
#pragma once
#include <cstddef>
#include <cstdio>

// The text of the link list in `file`, read whole from where it stands,
// when the file is a saved page: the content of its <pre> (the page's
// text when it has none), with "&amp;", "&lt;", "&gt;" and "&quot;" as
// the characters they stand for. The caller frees it; `*length` is its
// length, and a NUL byte follows. Null when the file is no saved page, or
// cannot be read again from where it stood (a pipe): the file is then
// back where it was, to be read line by line. A saved page larger than
// 64 MiB is reported as "FILE_NAME: larger than 64 MiB, not read" and
// gives an empty text. A read error ends the text where it struck.
char *read_saved_link_list(FILE *file, size_t *length, const char *file_name = "");

// The next line of the text from `*at` to `end`, as read_file_line gives
// a line of a file into `buffer` of `size` bytes: at most size - 1 bytes,
// up to and with a line feed, cut at a NUL, less one line feed and at most
// two carriage returns at its end. false when the text is used up.
bool next_text_line(const char **at, const char *end, char *buffer, int size);
