// Helpers shared by the trainscrape unit tests: files written into the
// test's folder (in_temp_directory) and read back, the saved pages of the
// data folder, and captured output.
#pragma once
#include "captured_output.h"
#include "temp_directory.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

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

inline std::string trainscrape_data(const std::string &name)
{
	return std::string(TEST_DATA_DIR) + "/trainscrape/" + name;
}
