// A test fixture that runs each test in a fresh, empty temporary folder
// of its own, the working directory while the test runs, removed
// afterwards with everything in it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class in_temp_directory : public testing::Test {
protected:
	void SetUp() override
	{
		namespace fs = std::filesystem;
		previous = fs::current_path();
		std::random_device random;
		directory = fs::temp_directory_path() /
			("scrapers-unit-" + std::to_string(random()) + "-" + std::to_string(random()));
		fs::create_directory(directory);
		fs::current_path(directory);
	}

	void TearDown() override
	{
		std::filesystem::current_path(previous);
		std::error_code ignored;
		std::filesystem::remove_all(directory, ignored);
	}

	std::filesystem::path previous;
	std::filesystem::path directory;
};
