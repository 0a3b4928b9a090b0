// The line for a pattern that gives no file, on standard error whether or
// not it is a terminal; standard output and the exit status stay as the
// pattern alone makes them.
#pragma once

// For `pattern`, whose file set is empty: a pattern that names a folder
// gets "NAME: a folder; name its pages, as in 'NAME/*.htm'"; any other
// gets "boardscrape: no file matches 'PATTERN'; ...", followed by the
// usage line when the pattern begins with "-", as a mistyped option such
// as "-x" or "--help" does (it is a pattern of board mode).
void note_empty_pattern(const char *pattern);
