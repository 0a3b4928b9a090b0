/*
 * Checks which finished replies are kept as pages and which message explains a refusal. ending_of
 * builds the state in which a reply ended, each table row pairs one such state with the expected
 * message, and reply_worth_keeping must return 1 with no output or 0 with exactly that message.
 */
#include "trainscrape/reply_check.h"
#include "net/pacing.h"
#include "trainscrape_support.h"

#include <cstring>
#include <string>

namespace {

reply_ending ending_of(int code, const char *text, bool closed, bool header_ended, bool given, bool met)
{
	// Zeroing the struct leaves flags that are not parameters, such as too_slow, unset. It also
	// keeps status_text terminated, since strncpy below never writes its last byte.
	reply_ending ending{};
	ending.status_code = code;
	strncpy(ending.status_text, text, sizeof ending.status_text - 1);
	ending.peer_closed = closed;
	ending.header_ended = header_ended;
	ending.length_given = given;
	ending.length_met = met;
	return ending;
}

struct check_case {
	const char *name;
	reply_ending ending;
	const char *message; // empty when the reply is kept
};

TEST(ReplyCheck, KeepsOnlyAWholeReplyWithStatus200)
{
	const std::string cut = "Not keeping T1.html: the reply was cut off\n";
	const std::string too_little =
		"Not keeping T1.html: the server sent too little for " + std::to_string(receive_window_ms / 1000) + " s\n";
	reply_ending coded = ending_of(200, "OK", true, true, false, false);
	coded.transfer_coded = true;
	reply_ending slow = ending_of(200, "OK", false, true, false, false);
	slow.too_slow = true;
	// Some rows meet several conditions and so fix which message wins: a 503 that was also cut
	// reports its status, and a slow reply that the peer had not closed is not called cut. Without
	// a status code, an unfinished header means cut off, while a finished one means no status
	// line. The rows borrow their text from cut and too_little, which must outlive them.
	const check_case cases[] = {
		{"whole", ending_of(200, "OK", true, true, false, false), ""},
		{"whole with its length", ending_of(200, "OK", true, true, true, true), ""},
		{"body short of its length", ending_of(200, "OK", true, true, true, false), cut.c_str()},
		{"receive failed", ending_of(200, "OK", false, true, false, false), cut.c_str()},
		{"header never ended", ending_of(200, "OK", true, false, false, false), cut.c_str()},
		{"nothing came", ending_of(0, "", true, false, false, false), cut.c_str()},
		{"no status line", ending_of(0, "", true, true, false, false),
		 "Not keeping T1.html: the reply has no status line\n"},
		{"error status, cut too", ending_of(503, "Service Unavailable", false, false, true, false),
		 "Not keeping T1.html: the server answered 503 Service Unavailable\n"},
		{"status without words", ending_of(404, "", true, true, false, false),
		 "Not keeping T1.html: the server answered 404\n"},
		{"another success", ending_of(204, "No Content", true, true, false, false),
		 "Not keeping T1.html: the server answered 204 No Content\n"},
		{"transfer coding", coded, "Not keeping T1.html: the reply uses a transfer coding\n"},
		{"too slow", slow, too_little.c_str()},
	};
	for (const check_case &c : cases) {
		SCOPED_TRACE(c.name);
		// Starts at -1 so that a call that sets nothing cannot pass for either answer.
		int kept = -1;
		captured_output output = output_of([&] { kept = reply_worth_keeping("T1.html", &c.ending); });
		EXPECT_EQ(kept, c.message[0] == '\0' ? 1 : 0);
		EXPECT_EQ(output.err, c.message);
		EXPECT_EQ(output.out, "");
	}
}

} // namespace
