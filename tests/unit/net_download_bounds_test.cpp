// The bounds of one download at their edges: the rate floor is met by
// exactly rate_floor_bytes in a window, each window is counted afresh,
// and a reply past the size limit is not read on.
#include "net/fetch.h"
#include "net/pacing.h"
#include "net/reply_rule.h"

#include "captured_output.h"
#include "net_loopback_server.h"
#include "net_test_platform.h"
#include "scoped_seam.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string ok = "HTTP/1.0 200 OK\r\n";

struct download {
	std::string reason; // empty when the reply ended well
	size_t file_size;
	std::chrono::steady_clock::duration took;
};

download fetch_from(const reply_script &script)
{
	set_proxy_variable(nullptr);
	FILE *file = open_temp_file();
	EXPECT_NE(file, nullptr);
	if (file == nullptr)
		return {};
	loopback_server server(script);
	std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
	reply_ending ending;
	auto started = std::chrono::steady_clock::now();
	stderr_of([&] { fetch_page(file, url.c_str(), &ending); });
	auto took = std::chrono::steady_clock::now() - started;
	reply_reason reason;
	const char *failure = reply_failure(&ending, &reason);
	download got{failure != nullptr ? failure : "", temp_file_text(file).size(), took};
	fclose(file);
	return got;
}

// The reason names the window in force: the 300 ms that these cases set.
const std::string too_little()
{
	char text[64];
	snprintf(text, sizeof text, reply_too_slow_ms_text, 300);
	return text;
}

} // namespace

// The reply's first window brings the floor less one byte, the floor, or
// one byte more; the rest comes in the second window.
TEST(DownloadBounds, ExactlyTheRateFloorInAWindowIsEnough)
{
	scoped_seam<int> window(receive_timeout_ms, 300);
	const std::string head = ok + "\r\n";
	struct floor_case {
		int64_t first_window; // bytes, status line and header included
		bool too_slow;
	} cases[] = {{rate_floor_bytes - 1, true}, {rate_floor_bytes, false}, {rate_floor_bytes + 1, false}};
	for (const floor_case &c : cases) {
		SCOPED_TRACE(c.first_window);
		std::string first = head + std::string(static_cast<size_t>(c.first_window) - head.size(), 'a');
		download got = fetch_from({{first, "end\n"}, 450});
		EXPECT_EQ(got.reason, c.too_slow ? too_little() : "");
	}
}

// A fast start does not pay for a drip after it: the first window that
// brings too little ends the download, however much came before it.
TEST(DownloadBounds, AFastStartFollowedByADripIsCut)
{
	scoped_seam<int> window(receive_timeout_ms, 300);
	std::vector<std::string> chunks = {ok + "\r\n" + std::string(20000, 'f')};
	for (int i = 0; i < 60; i++)
		chunks.push_back("ab");
	download got = fetch_from({chunks, 30});
	EXPECT_EQ(got.reason, too_little());
	EXPECT_LT(got.took, std::chrono::milliseconds(1200));
}

// A server that goes on sending for ever is read to the size limit and
// one byte more, then left: the download ends at once, not when the
// server stops or the window ends.
TEST(DownloadBounds, AnEndlessReplyIsLeftAtTheSizeLimit)
{
	scoped_seam<int> window(receive_timeout_ms, 5000);
	scoped_seam<int64_t> limit(reply_size_limit, 4096);
	reply_script endless;
	endless.chunks = {ok + "\r\n"};
	for (int i = 0; i < 64; i++)
		endless.chunks.push_back(std::string(1024, 'e'));
	endless.stay_silent = true;
	download got = fetch_from(endless);
	char larger[64];
	snprintf(larger, sizeof larger, reply_over_limit_bytes_text, int64_t{4096});
	EXPECT_EQ(got.reason, larger);
	EXPECT_EQ(got.file_size, 4096u);
	EXPECT_LT(got.took, std::chrono::milliseconds(2500));
}
