// File set cases that need POSIX file names: links, backslashes, bytes
// above 127 and names that differ only in case.
#include "driver_file_set_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PosixFileSet : public FileSetTest {};

TEST_F(PosixFileSet, LinksAreJudgedByWhatTheyLeadTo)
{
	std::ofstream("target.htm") << "x";
	fs::create_directory("dir");
	fs::create_symlink("target.htm", "to-file.htm");
	fs::create_symlink("dir", "to-dir.htm");
	// A link that leads nowhere still counts as a plain file, while to-dir.htm is left out because
	// its target is a directory.
	fs::create_symlink("missing", "dangling.htm");

	expand_pattern("*.htm");
	EXPECT_EQ(names(), (std::vector<std::string>{"dangling.htm", "target.htm", "to-file.htm"}));
	for (const file_set_entry *entry = file_set.first; entry != nullptr; entry = entry->next)
		EXPECT_EQ(entry->is_directory, 0) << entry->name;
}

// The byte 0xE9 is 233 unsigned but negative as a signed char, and a signed comparison would put
// that name first instead of last.
TEST_F(PosixFileSet, HighBytesSortAfterAsciiAndBackslashIsLiteral)
{
	for (const char *name : {"\xe9t\xe9.htm", "zz.htm", "a\\b.htm", "ab.htm"})
		std::ofstream(name) << "x";
	expand_pattern("*.htm");
	EXPECT_EQ(names(), (std::vector<std::string>{"a\\b.htm", "ab.htm", "zz.htm", "\xe9t\xe9.htm"}));
	// The pattern is a, backslash, star. Were the backslash an escape, only a name such as "a*"
	// would match.
	expand_pattern("a\\*");
	EXPECT_EQ(names(), std::vector<std::string>{"a\\b.htm"});
}

TEST_F(PosixFileSet, CaseCountsInPatternsAndInTheOrder)
{
	// These are four files only where the file system tells case apart. 'X' (88) sorts before 'x'
	// (120).
	for (const char *name : {"x.htm", "X.HTM", "X.htm", "x.HTM"})
		std::ofstream(name) << "x";
	expand_pattern("*.htm");
	EXPECT_EQ(names(), (std::vector<std::string>{"X.htm", "x.htm"}));
	expand_pattern("x.*");
	EXPECT_EQ(names(), (std::vector<std::string>{"x.HTM", "x.htm"}));
	expand_pattern("?.HTM");
	EXPECT_EQ(names(), (std::vector<std::string>{"X.HTM", "x.HTM"}));
}

} // namespace
