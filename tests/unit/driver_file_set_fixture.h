// A test fixture for the file set: each test works in a fresh directory
// of its own, which is the working directory while the test runs.
#pragma once
#include "boardscrape/file_set.h"

#include "temp_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

class FileSetTest : public in_temp_directory {
protected:
	void TearDown() override
	{
		free_file_set();
		in_temp_directory::TearDown();
	}

	static void make_file(const std::string &name, const std::string &content = "x")
	{
		std::ofstream(name, std::ios::binary) << content;
	}

	// The names of the file set, first to last.
	static std::vector<std::string> names()
	{
		std::vector<std::string> result;
		for (const file_set_entry *entry = file_set.first; entry != nullptr; entry = entry->next)
			result.push_back(entry->name);
		return result;
	}

	// The first line of the file that the entry opens.
	static std::string first_line(const file_set_entry *entry)
	{
		char line[64] = "";
		FILE *file = fopen(file_set_path(entry), "r");
		if (file == nullptr)
			return "(cannot open)";
		if (fgets(line, sizeof line, file) == nullptr)
			line[0] = '\0';
		fclose(file);
		return line;
	}
};
