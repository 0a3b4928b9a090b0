// The retrieval of the train list, fast: the pause returns at once
// (download_seams.h), and each train's page comes from a loopback server
// of its own.
#include "boardscrape/pages/train_list.h"
#include "boardscrape/retrieve.h"
#include "net/pacing.h"
#include "net/reply_rule.h"

#include "captured_output.h"
#include "download_seams.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "scoped_seam.h"
#include "temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const std::string ok = "HTTP/1.0 200 OK\r\n\r\n";

// A train page of two stops, the first one named `first_stop`.
std::string train_page(const char *first_stop)
{
	return std::string("<html><body>\n<table class=\"route\">\n<tr>\n<th>Arr&#234;t</th>\n"
			   "<th>Arriv&#233;e</th>\n<th>D&#233;part</th>\n</tr>\n"
			   "<tr>\n<td class=\"stop\"><a href=\"/gare\">") +
	       first_stop +
	       "</a></td>\n<td class=\"arr\">\n&nbsp;\n</td>\n<td class=\"dep\">\n07:05\n</td>\n</tr>\n"
	       "<tr>\n<td class=\"stop\"><a href=\"/gare\">Bourg</a></td>\n<td class=\"arr\">\n07:30\n</td>\n"
	       "<td class=\"dep\">\n&nbsp;\n</td>\n</tr>\n</table>\n</body></html>\n";
}

std::string record(const char *name, const char *first_stop)
{
	return std::string("Train: ") + name + "\nEnter: 07:05, " + first_stop + "\n\t07:30, -, Bourg\n.\n\n";
}

std::string file_text(const char *name)
{
	std::ifstream in(name); // in text mode, as the programs write it
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

void write_file(const char *name, const std::string &text)
{
	std::ofstream(name, std::ios::binary) << text;
}

class retrieval : public in_temp_directory {
protected:
	void SetUp() override
	{
		in_temp_directory::SetUp();
		set_proxy_variable(nullptr);
	}
	void TearDown() override
	{
		during_pause = nullptr;
		stderr_terminal_answer = 0;
		in_temp_directory::TearDown();
	}

	// A train of `list` whose page the server `reply` gives.
	void add(train_list *list, const char *name, const reply_script &reply)
	{
		servers.push_back(std::make_unique<loopback_server>(reply));
		std::string address = "http://127.0.0.1:" + std::to_string(servers.back()->port()) + "/t/" + name;
		add_train(list, name, address.c_str());
	}

	static captured_output retrieve(train_list *list)
	{
		page_buffer page;
		return output_of([&] { retrieve_trains(&page, list); });
	}

	scoped_seam<int> wait{receive_timeout_ms, loopback_receive_timeout_ms};
	std::vector<std::unique_ptr<loopback_server>> servers;
};

// What stands at a train file's name after its download (what a folder
// may hold by the end of the pause) is never read: the record comes from
// the page that the download wrote, through the descriptor that wrote it,
// and the next train is retrieved as usual.
TEST_F(retrieval, ReadsTheTrainFileBackThroughTheDescriptorThatWroteIt)
{
	struct plant {
		const char *name;
		std::function<void()> make; // puts something at IC5.tr
	};
	const plant plants[] = {
		{"another file", [] { write_file("IC5.tr", train_page("Planted")); }},
#ifndef _WIN32
		{"a FIFO", [] { ASSERT_EQ(mkfifo("IC5.tr", 0600), 0); }},
		{"a link", [] {
			 write_file("elsewhere", train_page("Planted"));
			 std::filesystem::create_symlink("elsewhere", "IC5.tr");
		 }},
#endif
	};
	for (const plant &p : plants) {
		SCOPED_TRACE(p.name);
		train_list trains;
		add(&trains, "IC5", {{ok + train_page("Amont")}});
		add(&trains, "IC6", {{ok + train_page("Cluses")}});
		int pauses = 0;
		during_pause = [&] {
			// On Windows an open file's name stays until it is closed, or
			// cannot be removed at all: nothing is planted there, and the
			// record must be the page's all the same.
			std::error_code not_removed;
			if (++pauses == 1 && std::filesystem::remove("IC5.tr", not_removed) &&
			    !std::filesystem::exists("IC5.tr"))
				p.make();
		};
		captured_output printed = retrieve(&trains);
		EXPECT_EQ(printed.out, record("IC5", "Amont") + record("IC6", "Cluses"));
		EXPECT_EQ(printed.err, "#Retrieving timetable of each train...\n# Reading IC5.tr\n# Read IC5.tr\n"
				       "# Reading IC6.tr\n# Read IC6.tr\n");
		std::error_code ignored;
		std::filesystem::remove("IC5.tr", ignored);
		std::filesystem::remove("elsewhere", ignored);
	}
}

// A reply that did not end well is kept in its file but never read as a
// record: the train gets the record of a page without a schedule.
TEST_F(retrieval, NeverReadsAFailedReplyAsARecord)
{
	train_list trains;
	add(&trains, "IC1", {{"HTTP/1.0 503 Busy\r\n\r\n" + train_page("Amont")}});
	add(&trains, "IC2", {{"HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\n\r\n" + train_page("Bourg")}});
	add(&trains, "IC3", {{ok + train_page("Cluses")}});
	captured_output printed = retrieve(&trains);
	EXPECT_EQ(printed.out, ".\n\n.\n\n" + record("IC3", "Cluses"));
	EXPECT_EQ(printed.err, "#Retrieving timetable of each train...\n"
			       "# Reading IC1.tr\nNot reading IC1.tr: the server answered 503 Busy\n"
			       "# Reading IC2.tr\nNot reading IC2.tr: " + std::string(reply_content_coded_text) + "\n"
			       "# Reading IC3.tr\n# Read IC3.tr\n");
	EXPECT_EQ(file_text("IC1.tr"), "\r\n" + train_page("Amont"));
}

// On a terminal each progress line counts the trains passed over too, so
// that the last train is "N of N".
TEST_F(retrieval, CountsPassedOverTrainsInTheProgress)
{
	stderr_terminal_answer = 1;
	train_list trains;
	add(&trains, "A1", {{ok + train_page("Amont")}});
	add_train(&trains, "B\x1b" "2", "http://127.0.0.1/t/B2");
	add(&trains, "C3", {{ok + train_page("Cluses")}});
	captured_output printed = retrieve(&trains);
	EXPECT_NE(printed.err.find("# Reading A1.tr (1 of 3)\n"), std::string::npos) << printed.err;
	EXPECT_NE(printed.err.find("# Reading C3.tr (3 of 3, "), std::string::npos) << printed.err;
}

// A downloaded page that gives nothing is named for what it lacks, also
// on a terminal: the hint that names the mode for another kind of page is
// for the user's own files, not for what the site sent.
TEST_F(retrieval, NamesADownloadedPageOfAnotherKindWithoutAHint)
{
	stderr_terminal_answer = 1;
	train_list trains;
	add(&trains, "IC1", {{ok + "<html><body><p>Ce plan montre les trains</p></body></html>\n"}});
	captured_output printed = retrieve(&trains);
	EXPECT_EQ(printed.out, ".\n\n");
	EXPECT_NE(printed.err.find("\nIC1.tr: no stop table on this page\n"), std::string::npos) << printed.err;
}

} // namespace
