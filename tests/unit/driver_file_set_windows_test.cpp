// File set cases of the Windows directory search: letters in any case,
// backslashes as directory separators, the size and last-write time that
// the search reports, and patterns that the system's own matching would
// let match short (8.3) names.
#include "driver_file_set_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class WindowsFileSet : public FileSetTest {};

TEST_F(WindowsFileSet, LettersMatchInAnyCaseAndNamesKeepTheirOwn)
{
	for (const char *name : {"Amont.HTM", "bourg.htm", "CLUSES.Htm", "other.txt"})
		std::ofstream(name) << "x";
	expand_pattern("*.htm");
	EXPECT_EQ(names(), (std::vector<std::string>{"Amont.HTM", "CLUSES.Htm", "bourg.htm"}));
	expand_pattern("AMONT.*");
	EXPECT_EQ(names(), std::vector<std::string>{"Amont.HTM"});
}

TEST_F(WindowsFileSet, BackslashesAndDrivesNameTheDirectory)
{
	fs::create_directory("pages");
	std::ofstream("pages\\a.htm") << "x";
	std::ofstream("a.htm") << "working directory";

	expand_pattern("pages\\*.htm");
	ASSERT_EQ(names(), std::vector<std::string>{"a.htm"});
	EXPECT_STREQ(file_set_path(file_set.first), "pages\\a.htm");

	// A full path with a drive, and both separators mixed.
	const std::string absolute = (directory / "pages").string() + "/?.htm";
	ASSERT_EQ(absolute[1], ':');
	expand_pattern(absolute.c_str());
	ASSERT_EQ(names(), std::vector<std::string>{"a.htm"});
	EXPECT_EQ(std::string(file_set_path(file_set.first)), (directory / "pages").string() + "/a.htm");
}

// 4 GiB and 5 bytes: the entry keeps the low 32 bits of the size.
constexpr LONGLONG large_size = (LONGLONG{1} << 32) + 5;
// 2023-11-14 22:13:20 UTC.
constexpr time_t known_time = 1700000000;

// Gives `name` the size `size` (sparse where the file system allows) and
// the last-write time `written`.
bool shape_file(const char *name, LONGLONG size, time_t written)
{
	HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (file == INVALID_HANDLE_VALUE)
		return false;
	LARGE_INTEGER end;
	end.QuadPart = size;
	ULARGE_INTEGER ticks;
	ticks.QuadPart = static_cast<ULONGLONG>(written) * 10000000ULL + 116444736000000000ULL;
	FILETIME time;
	time.dwLowDateTime = ticks.LowPart;
	time.dwHighDateTime = ticks.HighPart;
	bool done = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file) &&
		    SetFileTime(file, nullptr, nullptr, &time);
	CloseHandle(file);
	return done;
}

TEST_F(WindowsFileSet, EntriesCarryTheSizeAndTimeOfTheSearch)
{
	ASSERT_TRUE(shape_file("big.htm", large_size, known_time));
	ASSERT_TRUE(shape_file("small.htm", 12, known_time + 60));
	expand_pattern("*.htm");
	ASSERT_EQ(names(), (std::vector<std::string>{"big.htm", "small.htm"}));
	EXPECT_EQ(file_set.first->size, 5u);
	EXPECT_EQ(file_set.first->modified, known_time);
	EXPECT_EQ(file_set.first->is_directory, 0);
	EXPECT_EQ(file_set.last->size, 12u);
	EXPECT_EQ(file_set.last->modified, known_time + 60);
}

// The system's matching also tries each name's short form, so that
// "*.htm" would take "page.html" (short form PAGE~1.HTM, or PAGE~DPA.HTM
// under Wine) and a short form would stand for its long name. Only the
// real names match here.
TEST_F(WindowsFileSet, ShortNamesNeverMatch)
{
	for (const char *name : {"page.html", "a-long-board-name.htm"})
		std::ofstream(name) << "x";
	expand_pattern("*.htm");
	EXPECT_EQ(names(), std::vector<std::string>{"a-long-board-name.htm"});
	for (const char *pattern : {"PAGE~*.HTM", "A-LO*~*.HTM", "*~*"}) {
		expand_pattern(pattern);
		EXPECT_EQ(file_set.count, 0) << pattern;
	}
}

} // namespace
