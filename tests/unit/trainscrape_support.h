// Helpers shared by the trainscrape unit tests: a working directory of
// the test's own, files written into it, and captured output.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>

// Runs each test in a fresh empty working directory, removed afterwards.
class in_work_directory : public testing::Test {
protected:
	void SetUp() override
	{
		namespace fs = std::filesystem;
		previous = fs::current_path();
		std::random_device random;
		directory = fs::temp_directory_path() /
			("trainscrape-unit-" + std::to_string(random()) + "-" + std::to_string(random()));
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

// Writes `bytes` unchanged into the file `name`.
inline void write_file(const std::string &name, std::string_view bytes)
{
	std::ofstream file(name, std::ios::binary);
	file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string read_file(const std::string &path)
{
	std::ifstream file(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct captured_output {
	std::string out;
	std::string err;
};

// What `work` prints on standard output and standard error.
inline captured_output output_of(const std::function<void()> &work)
{
	fflush(stdout);
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	work();
	fflush(stdout);
	captured_output output;
	output.err = testing::internal::GetCapturedStderr();
	output.out = testing::internal::GetCapturedStdout();
	return output;
}

inline std::string trainscrape_data(const std::string &name)
{
	return std::string(TEST_DATA_DIR) + "/trainscrape/" + name;
}
