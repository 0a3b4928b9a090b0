/*
 * Checks how expand_pattern turns a pattern into the process-wide file_set: which names match, how
 * they are ordered and which file an entry opens. The fixture gives each case a fresh working
 * directory, so relative patterns see only what the case made. Each call replaces the set of the
 * call before, so a case reads names, count or paths before it expands again.
 */
#include "driver_file_set_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileSet : public FileSetTest {};

TEST_F(FileSet, RunsInByteOrderAndSkipsDirectories)
{
	for (const char *name : {"abc.htm", "Zug.htm", "9.htm", "10.htm", ".hidden.htm", "b.txt"})
		make_file(name);
	make_file("size.htm", "12345");
	fs::create_directory("sub.htm");

	expand_pattern("*.htm");
	// Plain byte values decide: '.' is 46, '1' 49, '9' 57, 'Z' 90 and 'a' 97, so 10.htm precedes
	// 9.htm. Unlike in a shell, the star also takes a leading dot.
	EXPECT_EQ(names(), (std::vector<std::string>{
		".hidden.htm", "10.htm", "9.htm", "Zug.htm", "abc.htm", "size.htm"}));
	EXPECT_EQ(file_set.count, 6);
	ASSERT_NE(file_set.last, nullptr);
	EXPECT_STREQ(file_set.last->name, "size.htm");
	EXPECT_EQ(file_set.last->size, 5u);
	EXPECT_EQ(file_set.last->is_directory, 0);
	EXPECT_NE(file_set.last->modified, 0);
}

TEST_F(FileSet, NamePrefixComesFirst)
{
	for (const char *name : {"ab", "a", "abc", "b"})
		make_file(name);
	expand_pattern("*");
	EXPECT_EQ(names(), (std::vector<std::string>{"a", "ab", "abc", "b"}));
}

TEST_F(FileSet, PatternsWithoutPlainFilesGiveAnEmptySet)
{
	make_file("a.htm");
	fs::create_directory("boards");
	// These fail in different ways: a directory by name, no such file, no match, a missing
	// directory, an empty one, and a file used as a directory.
	for (const char *pattern : {"boards", "missing.htm", "*.txt", "nodir/*.htm", "boards/*", "a.htm/"}) {
		expand_pattern("a.htm"); // something to be replaced
		ASSERT_EQ(file_set.count, 1);
		expand_pattern(pattern);
		EXPECT_EQ(file_set.count, 0) << pattern;
		EXPECT_EQ(file_set.first, nullptr) << pattern;
	}
	// "*" also matches "." and "..", which are directories.
	fs::remove("a.htm");
	expand_pattern("*");
	EXPECT_EQ(file_set.count, 0);
}

TEST_F(FileSet, LongNamesAreKeptWhole)
{
	const std::string long_name = std::string(120, 'L') + ".htm";
	const std::string longest_name = std::string(251, 'M') + ".htm"; // 255 bytes
	make_file(long_name, "long\n");
	make_file(longest_name, "longest\n");
	make_file(std::string(79, 'L'), "short\n"); // what a cut to 79 bytes would open

	expand_pattern("*.htm");
	ASSERT_EQ(names(), (std::vector<std::string>{long_name, longest_name}));
	EXPECT_EQ(first_line(file_set.first), "long\n");
	EXPECT_EQ(first_line(file_set.first->next), "longest\n");
}

TEST_F(FileSet, DirectoryPartIsKeptAndOpened)
{
	fs::create_directory("pages");
	std::ofstream("pages/b.htm") << "in pages b\n";
	std::ofstream("pages/a.htm") << "in pages a\n";
	// It shares its name with pages/a.htm but not its text, so an entry opened without its
	// directory part would show.
	make_file("a.htm", "working directory\n");

	expand_pattern("pages/*.htm");
	ASSERT_EQ(names(), (std::vector<std::string>{"a.htm", "b.htm"}));
	EXPECT_STREQ(file_set.directory, "pages/");
	EXPECT_EQ(first_line(file_set.first), "in pages a\n");
	EXPECT_STREQ(file_set_path(file_set.first->next), "pages/b.htm");

	const std::string absolute = (directory / "pages").string() + "/?.htm";
	expand_pattern(absolute.c_str());
	ASSERT_EQ(names(), (std::vector<std::string>{"a.htm", "b.htm"}));
	EXPECT_EQ(first_line(file_set.first->next), "in pages b\n");

	// Without a directory part the working directory is searched.
	expand_pattern("a.htm");
	ASSERT_EQ(file_set.count, 1);
	EXPECT_EQ(first_line(file_set.first), "working directory\n");
}

TEST_F(FileSet, BracketsAndBackslashesAreLiteral)
{
	for (const char *name : {"[x].htm", "x.htm", "y.htm"})
		make_file(name);
	expand_pattern("[x].htm");
	EXPECT_EQ(names(), std::vector<std::string>{"[x].htm"});
	expand_pattern("[xy].htm");
	// Read as a character set, the brackets would match x.htm and y.htm.
	EXPECT_EQ(names(), std::vector<std::string>{});
	expand_pattern("?x?.htm");
	// Each question mark takes one bracket; x.htm is too short to match.
	EXPECT_EQ(names(), std::vector<std::string>{"[x].htm"});
}

} // namespace
