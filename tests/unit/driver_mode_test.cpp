// The run of boardscrape through its mode table. The steps that other
// areas supply are fakes that log each call, with the first line of the
// file they were handed.
#include "boardscrape/download_script.h"
#include "boardscrape/file_set.h"
#include "boardscrape/link_list.h"
#include "boardscrape/mode_table.h"

#include "captured_output.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Shared by all the fakes, in call order. It only grows between clears, so a test that checks a
// second run alone must clear it first.
std::string step_log;
int net_startup_result = 1;
// The train list of the run under way, which every step that works on
// trains must be handed.
const train_list *run_trains = nullptr;

std::string first_line(FILE *file)
{
	char line[64] = "";
	// An empty file logs as nothing; a line beyond 63 bytes would be cut there.
	if (fgets(line, sizeof line, file) == nullptr)
		return "";
	line[strcspn(line, "\n")] = '\0';
	return line;
}

int fake_net_startup()
{
	step_log += "net_startup;";
	return net_startup_result;
}

void fake_retrieve_trains(page_buffer *, train_list *list)
{
	EXPECT_EQ(list, run_trains);
	step_log += "retrieve_trains;";
}

int fake_download_hourly_boards(page_buffer *, train_list *list, const char *station_file_name, FILE *file)
{
	EXPECT_EQ(list, run_trains);
	step_log += std::string("station ") + station_file_name + ":" + first_line(file) + ";";
	return 1;
}

int fake_parse_board_page(page_buffer *, train_list *list, FILE *file, board_reading *reading)
{
	EXPECT_EQ(list, run_trains);
	*reading = board_reading::trains;
	// Standard input is recognised by its handle and left unread, so that the log does not depend
	// on what the test binary was given as input.
	step_log += file == stdin ? std::string("board from stdin;") : "board:" + first_line(file) + ";";
	return 0;
}

train_page_reading fake_parse_train_page(page_buffer *, FILE *file, const char *train_name)
{
	step_log += std::string("train ") + train_name + ":" + first_line(file) + ";";
	return train_page_reading::record;
}

// Starts each test from an empty log, a working network and a few small files in its own
// directory.
class Run : public in_temp_directory {
protected:
	void SetUp() override
	{
		step_log.clear();
		net_startup_result = 1;
		in_temp_directory::SetUp();
		// Each file holds its own path, so the log shows both the name a step was given and the
		// file really opened. "-T" and "-t2" are files that look like options.
		for (const char *name : {"b.htm", "a.htm", "-T", "-t2"})
			std::ofstream(name) << name << "\n";
		fs::create_directory("pages");
		std::ofstream("pages/c.htm") << "pages/c.htm\n";
	}

	void TearDown() override
	{
		// The file set outlives a run, so it is emptied here for the next test.
		free_file_set();
		in_temp_directory::TearDown();
	}

	// Runs boardscrape with `arguments`; keeps what it printed.
	int run(std::vector<std::string> arguments)
	{
		// Must come before the pointers are taken, since inserting moves the strings.
		arguments.insert(arguments.begin(), "boardscrape");
		std::vector<char *> argv;
		for (std::string &argument : arguments)
			argv.push_back(&argument[0]);
		// The closing null is not counted: the count passed below is that of `arguments`.
		argv.push_back(nullptr);
		// Each run has lists and a page of its own, as each run of the
		// program does.
		train_list trains;
		link_list links;
		page_buffer page;
		run_trains = &trains;
		const mode_steps logging_steps{
			fake_parse_board_page, fake_parse_train_page, fake_net_startup,
			fake_download_hourly_boards, fake_retrieve_trains, &page, &trains, &links,
		};
		int status = 0;
		captured_output printed = output_of([&] {
			status = run_boardscrape(logging_steps, static_cast<int>(arguments.size()), argv.data());
		});
		// `trains` ends with this call, so the pointer must not outlast it.
		run_trains = nullptr;
		output = printed.out;
		errors = printed.err;
		return status;
	}

	std::string output;
	std::string errors;
};

TEST(ModeTable, OnlyTheThreeOptionsSelectAMode)
{
	// The whole argument must match, case included; anything else gives the entry whose option is
	// null.
	EXPECT_STREQ(select_mode("-a").option, "-a");
	EXPECT_STREQ(select_mode("-t").option, "-t");
	EXPECT_STREQ(select_mode("-l").option, "-l");
	for (const char *argument : {"-A", "-T", "-t2", "-ax", "--a", "-", "", "x.htm", "t"})
		EXPECT_EQ(select_mode(argument).option, nullptr) << argument;
}

TEST_F(Run, StandardInputModeReadsOneBoardAndPrintsNothing)
{
	EXPECT_EQ(run({}), 0);
	EXPECT_EQ(step_log, "board from stdin;");
	EXPECT_EQ(output, "");
}

TEST_F(Run, TrainPageModeHandsEveryFileWithItsBareName)
{
	// Each pattern is expanded by itself and in turn, so a.htm comes twice. The step gets "c.htm"
	// as the name while the file opened is pages/c.htm. The unmatched pattern leaves the status at
	// 0.
	EXPECT_EQ(run({"-t", "*.htm", "pages/*.htm", "a.htm", "none*"}), 0);
	EXPECT_EQ(step_log,
		"train a.htm:a.htm;train b.htm:b.htm;"
		"train c.htm:pages/c.htm;"
		"train a.htm:a.htm;");
	EXPECT_EQ(output, "#!skedl\n");
	// A pattern that matches no file is named, whatever standard error is.
	EXPECT_EQ(errors, "boardscrape: no file matches 'none*'; the manual page boardscrape(1) says more\n");
}

TEST_F(Run, OnlyTheFirstArgumentIsAnOption)
{
	EXPECT_EQ(run({"-t"}), 0);
	EXPECT_EQ(step_log, "");
	EXPECT_EQ(output, "#!skedl\n");

	// After "-t", "-l" is just a pattern that matches no file, while "-T" names a real one.
	EXPECT_EQ(run({"-t", "-l", "a.htm", "-T"}), 0);
	EXPECT_EQ(step_log, "train a.htm:a.htm;train -T:-T;");
}

TEST_F(Run, BoardModeReadsEveryBoardThenStartsTheNetworkAndRetrieves)
{
	// "-t2" is no option, so it is the first board file, and all boards are read before the
	// network starts.
	EXPECT_EQ(run({"-t2", "b.htm", "a.htm"}), 0);
	EXPECT_EQ(step_log, "board:-t2;board:b.htm;board:a.htm;net_startup;retrieve_trains;");
	EXPECT_EQ(output, "#!skedl\n");

	step_log.clear();
	net_startup_result = 0;
	// The header is out before the network fails, so it stays in the output, but no train is
	// retrieved.
	EXPECT_EQ(run({"-T"}), 1);
	EXPECT_EQ(step_log, "board:-T;net_startup;");
	EXPECT_EQ(output, "#!skedl\n");
}

TEST_F(Run, AllBoardsModeStartsTheNetworkBeforeTheHeader)
{
	EXPECT_EQ(run({"-a", "*.htm"}), 0);
	EXPECT_EQ(step_log, "net_startup;station a.htm:a.htm;station b.htm:b.htm;retrieve_trains;");
	EXPECT_EQ(output, "#!skedl\n");

	step_log.clear();
	net_startup_result = 0;
	// Here the network comes first: a failure leaves no header and opens no station file.
	EXPECT_EQ(run({"-a", "*.htm"}), 1);
	EXPECT_EQ(step_log, "net_startup;");
	EXPECT_EQ(output, "");
}

TEST_F(Run, ScriptModePrintsTheListAfterEachFile)
{
	// The list carries over from file to file within a run and prints newest first: IC513 after
	// one.txt, then EC9 and IC513 after two.txt, three lines in all under one header.
	std::ofstream("one.txt") << "#'IC513 A\n";
	std::ofstream("two.txt") << "#'EC9 B\n";
	EXPECT_EQ(run({"-l", "one.txt", "two.txt"}), 0);
	// The words are written for the platform's interpreter.
	const bool posix = native_script_shell() == script_shell::posix_sh;
	const std::string ic513 = posix ? "wget -O - A > IC513.tr\n" : "wget -O - \"A\" > \"IC513.tr\"\n";
	const std::string ec9 = posix ? "wget -O - B > EC9.tr\n" : "wget -O - \"B\" > \"EC9.tr\"\n";
	EXPECT_EQ(output, "#!skedl\n" + ic513 + ec9 + ic513);
	// The script comes from the links alone, without any of the faked steps.
	EXPECT_EQ(step_log, "");
}

} // namespace
