#include "common/files/part_file.h"
#include "trainscrape/cache_download.h"
#include "trainscrape/page_cache.h"
#include "trainscrape_support.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class PageCache : public in_temp_directory {
};

// The text of `file_name` as read_cached_page gives it, or the outcome
// in parentheses when it gives none.
std::string cached_text(const char *file_name, const char *page_path)
{
	cached_page page = read_cached_page(file_name, page_path);
	switch (page.outcome) {
	case cache_outcome::read:
		break;
	case cache_outcome::not_downloaded:
		EXPECT_EQ(page.text, nullptr);
		return "(not downloaded)";
	case cache_outcome::not_read:
		EXPECT_EQ(page.text, nullptr);
		return "(not read)";
	}
	if (page.text == nullptr) {
		ADD_FAILURE() << "read, but no text";
		return "";
	}
	std::string copy(page.text);
	free(page.text);
	return copy;
}

// Whether this platform's text files turn CR LF into LF when read.
bool text_mode_drops_carriage_returns()
{
	write_file("probe", "\r\n");
	FILE *file = fopen("probe", "r");
	bool drops = getc(file) == '\n';
	fclose(file);
	remove("probe");
	return drops;
}

TEST_F(PageCache, ReadsAnExistingFileWholeWithoutDownloading)
{
	std::string header = "Content-Type: text/html\r\n\r\n";
	std::string header_as_read = text_mode_drops_carriage_returns() ? "Content-Type: text/html\n\n" : header;
	std::string body = "<html>\n" + std::string(100000, 'x') + "\n</html>\n";
	std::string page = header + body;
	std::string text = header_as_read + body;
	write_file("12345.html", page);
	captured_output output = output_of([&] {
		EXPECT_EQ(cached_text("12345.html", "/orario/treno/12345.html"), text);
		EXPECT_EQ(cached_text("12345.html", nullptr), text);
	});
	EXPECT_EQ(output.out, "");
	EXPECT_EQ(output.err, "");
	EXPECT_EQ(read_file("12345.html"), page);
}

TEST_F(PageCache, EmptyFileGivesTheNulAlone)
{
	write_file("empty", "");
	cached_page page = read_cached_page("empty", "/orario/treno/empty");
	EXPECT_EQ(page.outcome, cache_outcome::read);
	ASSERT_NE(page.text, nullptr);
	EXPECT_EQ(page.text[0], '\0');
	free(page.text);
}

TEST_F(PageCache, NulByteInsideTheFileEndsTheText)
{
	write_file("zero.htm", std::string("before\0after", 12));
	EXPECT_EQ(cached_text("zero.htm", nullptr), "before");
}

TEST_F(PageCache, MissingFileWithoutPathIsReported)
{
	std::string no_such_file = strerror(ENOENT);
	captured_output output = output_of([] {
		EXPECT_EQ(cached_text("missing.htm", nullptr), "(not read)");
		EXPECT_EQ(cached_text("", nullptr), "(not read)");
		EXPECT_EQ(cached_text("", "/orario/treno/"), "(not read)");
	});
	EXPECT_EQ(output.out, "");
	EXPECT_EQ(output.err, "missing.htm: " + no_such_file + "\n" + no_such_file + "\n" + no_such_file + "\n");
	EXPECT_FALSE(std::filesystem::exists("missing.htm"));
}

TEST_F(PageCache, DirectoryIsReportedNotRead)
{
	std::filesystem::create_directory("saved");
	std::string text;
	captured_output output = output_of([&] { text = cached_text("saved", nullptr); });
	EXPECT_EQ(text, "(not read)");
	EXPECT_EQ(output.err.rfind("saved: ", 0), 0u) << output.err;
}

// A missing cache file whose address cannot be written is not downloaded:
// one report, no temporary file, no cache file, and no pause, since no
// request was made.
TEST_F(PageCache, MissingFileWithAnAddressTooLongIsNotDownloaded)
{
	std::string path = "/orario/treno/" + std::string(300, ' ') + ".html";
	captured_output output = output_of([&] { EXPECT_EQ(cached_text("long.html", path.c_str()), "(not downloaded)"); });
	EXPECT_EQ(output.out, "");
	EXPECT_EQ(output.err, "long.html: address too long\n");
	EXPECT_FALSE(std::filesystem::exists("long.html"));
	EXPECT_FALSE(std::filesystem::exists("long.html'part"));
}

// The temporary file of a download is made anew or not at all: whatever
// stands at its name, even a second name of another file, is neither
// opened nor emptied, so a download can never write into another file.
TEST_F(PageCache, TemporaryFileIsNeverMadeOverAnExistingEntry)
{
	write_file("A1.html'part", "left by a killed run\n");
	write_file("victim.txt", "not to be touched\n");
	std::error_code error;
	std::filesystem::create_hard_link("victim.txt", "A2.html'part", error);
	if (error)
		GTEST_SKIP() << "this file system makes no hard links: " << error.message();

	for (const char *name : {"A1.html'part", "A2.html'part"}) {
		errno = 0;
		FILE *file = create_new_text_file(name);
		EXPECT_EQ(file, nullptr) << name;
		EXPECT_EQ(errno, EEXIST) << name;
		if (file != nullptr)
			fclose(file);
	}
	EXPECT_EQ(read_file("A1.html'part"), "left by a killed run\n");
	EXPECT_EQ(read_file("victim.txt"), "not to be touched\n");
	EXPECT_EQ(read_file("A2.html'part"), "not to be touched\n");

	// Once the entry is removed, the name takes a new, empty file, and
	// the other name of the hard link keeps its content.
	remove_file_entry("A2.html'part");
	FILE *file = create_new_text_file("A2.html'part");
	ASSERT_NE(file, nullptr);
	fputs("page\n", file);
	fclose(file);
	EXPECT_EQ(read_file("victim.txt"), "not to be touched\n");
}

// A cache name whose entry is a FIFO or a link to a file is reported at
// once: nothing is read through it, nothing is downloaded, nothing waits.
TEST_F(PageCache, CacheNamesThatAreNotRegularFilesAreNeverRead)
{
#ifdef _WIN32
	GTEST_SKIP() << "symbolic links and FIFOs of the host system are not links or FIFOs to the Windows build under Wine";
#else
	ASSERT_EQ(mkfifo("fifo.html", 0600), 0);
	write_file("victim.txt", "a file elsewhere\n");
	std::filesystem::create_symlink("victim.txt", "link.html");
	captured_output output = output_of([] {
		EXPECT_EQ(cached_text("fifo.html", "/orario/treno/fifo.html"), "(not read)");
		EXPECT_EQ(cached_text("link.html", "/orario/treno/link.html"), "(not read)");
	});
	EXPECT_EQ(output.out, "");
	EXPECT_EQ(output.err, "fifo.html: not a regular file\nlink.html: " + std::string(strerror(ELOOP)) + "\n");
	EXPECT_EQ(read_file("victim.txt"), "a file elsewhere\n");
#endif
}

struct address_case {
	const char *path;
	size_t size;
	const char *expected;
};

constexpr address_case address_cases[] = {
	{"/orario/treno/12345.html", 64, "http://h.example/orario/treno/12345.html"},
	{"/orario/treno/R 2040.html", 64, "http://h.example/orario/treno/R%202040.html"},
	{"/a  b ", 64, "http://h.example/a%20%20b%20"},
	{"", 64, "http://h.example"},
	{"/abc", 21, "http://h.example/abc"},
	{"/abcd", 21, ""},
	{"/ab ", 21, ""},
	{"/ab ", 22, ""},
	{"/ab ", 23, "http://h.example/ab%20"},
};

TEST(PageAddress, IsTheBaseAndThePathWithBlanksWrittenAsPercent20)
{
	for (const address_case &c : address_cases) {
		char address[80];
		memset(address, '#', sizeof address);
		int fits = build_page_address(address, c.size, "http://h.example", c.path);
		EXPECT_EQ(fits, c.expected[0] != '\0') << c.path;
		EXPECT_STREQ(address, c.expected) << c.path;
		EXPECT_EQ(address[c.size], '#') << "written past the field for " << c.path;
	}
}

} // namespace
