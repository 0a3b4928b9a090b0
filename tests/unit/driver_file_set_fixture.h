// A test fixture for the file set: each test works in a fresh directory
// of its own, which is the working directory while the test runs.
#pragma once
#include "boardscrape/file_set.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

class FileSetTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		saved_directory = std::filesystem::current_path();
		directory = std::filesystem::temp_directory_path() /
			("driver-file-set-" + std::to_string(std::random_device{}()));
		std::filesystem::create_directories(directory);
		std::filesystem::current_path(directory);
	}

	void TearDown() override
	{
		free_file_set();
		std::filesystem::current_path(saved_directory);
		std::filesystem::remove_all(directory);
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

	std::filesystem::path saved_directory;
	std::filesystem::path directory;
};
