// A train page downloaded into its cache file, fast: the pause returns at
// once (download_seams.h) and the page comes from a loopback server,
// named as the proxy.
#include "net/pacing.h"
#include "trainscrape/page_cache.h"

#include "download_seams.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "scoped_seam.h"
#include "trainscrape_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

class trainscrape_download : public in_temp_directory {
protected:
	void TearDown() override
	{
		during_pause = nullptr;
		set_proxy_variable(nullptr);
		in_temp_directory::TearDown();
	}

	scoped_seam<int> wait{receive_timeout_ms, loopback_receive_timeout_ms};
};

// What stands at the cache file's name by the end of the pause after its
// download is never read: the text is the page just downloaded, read
// through the descriptor that wrote it.
TEST_F(trainscrape_download, ReadsThePageBackThroughTheDescriptorThatWroteIt)
{
	struct plant {
		const char *name;
		std::function<void()> make; // puts something at 123.html
	};
	const plant plants[] = {
		{"another file", [] { write_file("123.html", "planted\n"); }},
#ifndef _WIN32
		{"a FIFO", [] { ASSERT_EQ(mkfifo("123.html", 0600), 0); }},
#endif
	};
	for (const plant &p : plants) {
		SCOPED_TRACE(p.name);
		loopback_server server({{"HTTP/1.0 200 OK\r\n\r\nthe page\n"}});
		std::string proxy = "http://127.0.0.1:" + std::to_string(server.port());
		set_proxy_variable(proxy.c_str());
		during_pause = [&] {
			// On Windows an open file's name stays until it is closed, or
			// cannot be removed at all: nothing is planted there.
			std::error_code not_removed;
			if (std::filesystem::remove("123.html", not_removed) && !std::filesystem::exists("123.html"))
				p.make();
		};
		cached_page page{};
		captured_output printed = output_of([&] { page = read_cached_page("123.html", "/orario/treno/123.html"); });
		ASSERT_EQ(page.outcome, cache_outcome::read);
		EXPECT_EQ(std::string(page.text), "\r\nthe page\n");
		EXPECT_EQ(printed.err, "");
		free(page.text);
		std::error_code ignored;
		std::filesystem::remove("123.html", ignored);
	}
}

// A page that cannot take its cache file's name (a folder came to stand
// there while it was on its way) is reported and dropped: nothing is
// read, and no part file is left.
TEST_F(trainscrape_download, DropsAPageThatCannotTakeItsCacheName)
{
	reply_script reply{{"HTTP/1.0 200 OK\r\n\r\nthe page\n"}};
	reply.before_reply = [] { std::filesystem::create_directories("123.html/inside"); };
	loopback_server server(reply);
	std::string proxy = "http://127.0.0.1:" + std::to_string(server.port());
	set_proxy_variable(proxy.c_str());
	cached_page page{};
	captured_output printed = output_of([&] { page = read_cached_page("123.html", "/orario/treno/123.html"); });
	EXPECT_EQ(page.outcome, cache_outcome::not_downloaded);
	EXPECT_EQ(page.text, nullptr);
	free(page.text);
	EXPECT_EQ(printed.out, "");
	EXPECT_EQ(printed.err.rfind("123.html: ", 0), 0u) << printed.err;
	EXPECT_EQ(std::count(printed.err.begin(), printed.err.end(), '\n'), 1) << printed.err;
	EXPECT_FALSE(std::filesystem::exists("123.html'part"));
	EXPECT_TRUE(std::filesystem::is_directory("123.html/inside"));
}

} // namespace
