// File set cases that need POSIX file names: links, backslashes and bytes
// above 127 in names.
#include "boardscrape/file_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PosixFileSet : public ::testing::Test {
protected:
	void SetUp() override
	{
		saved_directory = fs::current_path();
		directory = fs::temp_directory_path() /
			("driver-posix-set-" + std::to_string(std::random_device{}()));
		fs::create_directories(directory);
		fs::current_path(directory);
	}

	void TearDown() override
	{
		free_file_set();
		fs::current_path(saved_directory);
		fs::remove_all(directory);
	}

	static std::vector<std::string> names()
	{
		std::vector<std::string> result;
		for (const file_set_entry *entry = file_set.first; entry != nullptr; entry = entry->next)
			result.push_back(entry->name);
		return result;
	}

	fs::path saved_directory;
	fs::path directory;
};

TEST_F(PosixFileSet, LinksAreJudgedByWhatTheyLeadTo)
{
	std::ofstream("target.htm") << "x";
	fs::create_directory("dir");
	fs::create_symlink("target.htm", "to-file.htm");
	fs::create_symlink("dir", "to-dir.htm");
	fs::create_symlink("missing", "dangling.htm");

	expand_pattern("*.htm");
	EXPECT_EQ(names(), (std::vector<std::string>{"dangling.htm", "target.htm", "to-file.htm"}));
	for (const file_set_entry *entry = file_set.first; entry != nullptr; entry = entry->next)
		EXPECT_EQ(entry->is_directory, 0) << entry->name;
}

TEST_F(PosixFileSet, HighBytesSortAfterAsciiAndBackslashIsLiteral)
{
	for (const char *name : {"\xe9t\xe9.htm", "zz.htm", "a\\b.htm", "ab.htm"})
		std::ofstream(name) << "x";
	expand_pattern("*.htm");
	EXPECT_EQ(names(), (std::vector<std::string>{"a\\b.htm", "ab.htm", "zz.htm", "\xe9t\xe9.htm"}));
	expand_pattern("a\\*");
	EXPECT_EQ(names(), std::vector<std::string>{"a\\b.htm"});
}

} // namespace
