// Temporary files for the unit tests.
#pragma once
#include <cstdio>

// A new, empty temporary file open for reading and writing in binary
// mode, removed when it is closed; null when none could be made.
//
// Not tmpfile: under Wine, tmpfile fails now and then (EACCES) when test
// processes run side by side, because they draw the same names.
FILE *open_temp_file();
