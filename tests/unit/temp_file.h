// Temporary files for the unit tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A new, empty temporary file open for reading and writing in binary
// mode, removed when it is closed; null when none could be made.
//
// Not tmpfile: under Wine, tmpfile fails now and then (EACCES) when test
// processes run side by side, because they draw the same names.
FILE *open_temp_file();

// A temporary file as open_temp_file makes it, holding `bytes` and
// rewound to its start; null, after a test failure, when none could be
// made.
inline FILE *temp_file_holding(const std::string &bytes)
{
	FILE *file = open_temp_file();
	if (file == nullptr) {
		ADD_FAILURE() << "no temporary file";
		return nullptr;
	}
	fwrite(bytes.data(), 1, bytes.size(), file);
	rewind(file);
	return file;
}

// Everything written to `file` so far, read back from its start.
inline std::string temp_file_text(FILE *file)
{
	fflush(file);
	rewind(file);
	std::string text;
	char block[4096];
	for (size_t n; (n = fread(block, 1, sizeof block, file)) > 0;)
		text.append(block, n);
	return text;
}
