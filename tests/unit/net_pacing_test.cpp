// The pacing figures as the tests set them: a download keeps to a figure
// that a guard set, through the socket library's start, which the
// loopback server makes too; once the guard is gone, however the test
// ended, downloads keep to the programs' figures again.
#include "net/fetch.h"
#include "net/pacing.h"
#include "net/startup.h"

#include "captured_output.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "scoped_seam.h"
#include "temp_file.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdio>
#include <string>

namespace {

// What the file of a download keeps of the reply below: every line after
// the status line, 1,502 bytes.
const std::string kept_whole = "\r\n" + std::string(1500, 'x');

// What a download of that reply writes into a file, and whether it found
// the reply over the size limit.
std::string downloaded_body(bool *over_limit)
{
	set_proxy_variable(nullptr);
	FILE *file = open_temp_file();
	if (file == nullptr) {
		ADD_FAILURE() << "no temporary file";
		return "";
	}
	reply_script script;
	script.chunks = {"HTTP/1.0 200 OK\r\n" + kept_whole};
	loopback_server server(script);
	std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/page";
	reply_ending ending;
	output_of([&] { fetch_page(file, url.c_str(), &ending); });
	*over_limit = ending.over_limit;
	std::string text = temp_file_text(file);
	fclose(file);
	return text;
}

TEST(PacingSeams, ADownloadKeepsToTheFigureAGuardSet)
{
	bool over_limit = false;
	{
		scoped_seam<int64_t> limit(reply_size_limit, 1000);
		ASSERT_EQ(net_startup(), 1);
		std::string kept = downloaded_body(&over_limit);
		EXPECT_TRUE(over_limit);
		EXPECT_EQ(kept.size(), 1000u);
	}
	EXPECT_EQ(downloaded_body(&over_limit), kept_whole);
	EXPECT_FALSE(over_limit);
}

TEST(PacingSeams, AFailedAssertionStillPutsTheFiguresBack)
{
	EXPECT_FATAL_FAILURE(
		{
			scoped_seam<int> wait(receive_timeout_ms, 5);
			scoped_seam<int64_t> limit(reply_size_limit, 9);
			ASSERT_EQ(receive_timeout_ms, 6) << "meant to fail";
		},
		"meant to fail");
	bool over_limit = true;
	EXPECT_EQ(downloaded_body(&over_limit), kept_whole);
	EXPECT_FALSE(over_limit);
}

} // namespace
