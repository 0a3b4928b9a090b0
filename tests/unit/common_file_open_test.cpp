#include "common/files/file_open.h"

#include "captured_output.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// What stands at the name "x" before it is opened.
enum class entry {
	nothing,
	regular_file,     // holds "old"
	folder,
	link_to_file,     // to "target", which holds "kept"
	link_to_nothing,  // to "gone"
	fifo,             // nobody reads it
	fifo_with_reader, // the test holds it open for reading
};

void write_text(const char *name, const char *text)
{
	std::ofstream(name, std::ios::binary) << text;
}

std::string text_of(const char *name)
{
	std::ifstream file(name, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The report a failed open prints, or "opened" for a stream, which is
// closed at once.
template <typename Open> std::string outcome(Open open)
{
	open_failure failure{};
	FILE *file = open(&failure);
	if (file != nullptr) {
		fclose(file);
		return "opened";
	}
	return stderr_of([&failure] { report_open_failure("x", failure); });
}

std::string report_of(int error)
{
	return std::string("x: ") + strerror(error) + "\n";
}

const std::string refused_kind = std::string("x: ") + not_regular_file_text + "\n";

struct open_case {
	entry at_name;
	std::string write;           // open_file_to_write(x, "w")
	std::string read_refusing;   // open_file_to_read(x, links::refused)
	std::string read_following;  // open_file_to_read(x, links::followed)
	const char *after_write;     // what "x" holds after the write's open, null: no file
};

class FileOpen : public in_temp_directory {
protected:
	// Makes `kind` stand at "x". False when this system cannot.
	bool make(entry kind)
	{
		std::error_code error;
		switch (kind) {
		case entry::nothing:
			return true;
		case entry::regular_file:
			write_text("x", "old");
			return true;
		case entry::folder:
			return fs::create_directory("x", error);
		case entry::link_to_file:
			write_text("target", "kept");
			fs::create_symlink("target", "x", error);
			return !error;
		case entry::link_to_nothing:
			fs::create_symlink("gone", "x", error);
			return !error;
		case entry::fifo:
		case entry::fifo_with_reader:
#ifdef _WIN32
			return false;
#else
			if (mkfifo("x", 0600) != 0)
				return false;
			if (kind == entry::fifo_with_reader)
				reader = open("x", O_RDONLY | O_NONBLOCK);
			return kind == entry::fifo || reader >= 0;
#endif
		}
		return false;
	}

	void remove_entry()
	{
#ifndef _WIN32
		if (reader >= 0)
			close(reader);
		reader = -1;
#endif
		std::error_code ignored;
		fs::remove_all("x", ignored);
	}

	void check(const open_case &c)
	{
		SCOPED_TRACE(static_cast<int>(c.at_name));
		ASSERT_TRUE(make(c.at_name));
		EXPECT_EQ(outcome([](open_failure *f) { return open_file_to_read("x", links::refused, f); }),
			  c.read_refusing);
		EXPECT_EQ(outcome([](open_failure *f) { return open_file_to_read("x", links::followed, f); }),
			  c.read_following);
		EXPECT_EQ(outcome([](open_failure *f) { return open_file_to_write("x", "w", f); }), c.write);
		if (c.after_write == nullptr) {
			EXPECT_FALSE(fs::is_regular_file(fs::symlink_status("x")));
		} else {
			EXPECT_EQ(text_of("x"), c.after_write);
		}
		// What a link points to is never touched or made.
		if (c.at_name == entry::link_to_file) {
			EXPECT_EQ(text_of("target"), "kept");
		}
		if (c.at_name == entry::link_to_nothing) {
			EXPECT_FALSE(fs::exists("gone"));
		}
		remove_entry();
	}

	int reader = -1;
};

// A regular file is emptied only after the check, and a missing one is
// made; a folder keeps the system's text. These hold on every platform.
TEST_F(FileOpen, RegularFilesAreOpenedAndFoldersRefused)
{
#ifdef _WIN32
	// A folder opened as a file fails with EACCES there, as fopen does.
	const std::string folder_write = report_of(EACCES), folder_read = report_of(EACCES);
#else
	const std::string folder_write = report_of(EISDIR), folder_read = report_of(EISDIR);
#endif
	const open_case cases[] = {
		{entry::nothing, "opened", report_of(ENOENT), report_of(ENOENT), ""},
		{entry::regular_file, "opened", "opened", "opened", ""},
		{entry::folder, folder_write, folder_read, folder_read, nullptr},
	};
	for (const open_case &c : cases)
		check(c);
}

// A link at the name is never written through; for reading it is
// refused when the caller says so, and one that points to nothing is a
// missing file then. A FIFO is refused at once, with or without a reader,
// instead of stalling the program.
TEST_F(FileOpen, LinksAndFifosAreRefusedWithoutWaiting)
{
#ifdef _WIN32
	GTEST_SKIP() << "symbolic links and FIFOs of the host system are not links or FIFOs to the Windows build under Wine";
#else
	const std::string link = report_of(ELOOP);
	const open_case cases[] = {
		{entry::link_to_file, link, link, "opened", nullptr},
		{entry::link_to_nothing, link, report_of(ENOENT), report_of(ENOENT), nullptr},
		{entry::fifo, refused_kind, refused_kind, refused_kind, nullptr},
		{entry::fifo_with_reader, refused_kind, refused_kind, refused_kind, nullptr},
	};
	for (const open_case &c : cases)
		check(c);
#endif
}

// "w+" gives a stream that reads back what was written to it.
TEST_F(FileOpen, WritingAndReadingModeReadsBack)
{
	write_text("x", "an older and longer text");
	open_failure failure{};
	FILE *file = open_file_to_write("x", "w+", &failure);
	ASSERT_NE(file, nullptr);
	fputs("new\n", file);
	rewind(file);
	char line[16] = {};
	ASSERT_NE(fgets(line, sizeof line, file), nullptr);
	EXPECT_STREQ(line, "new\n");
	EXPECT_EQ(getc(file), EOF);
	fclose(file);
}

} // namespace
