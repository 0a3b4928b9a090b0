/*
 * Hands made-up reply endings to reply_worth_keeping and compares its verdict, and what it prints
 * to standard error, with each case's expectation. ending_of sets the fields that most cases vary;
 * transfer_coded and too_slow are set afterwards on the two endings that need them. A single
 * message field drives both checks: an empty one means the reply is kept in silence, any other
 * means it is refused with exactly that report.
 */
#include "trainscrape/reply_check.h"
#include "net/pacing.h"
#include "net/reply_rule.h"
#include "trainscrape_support.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

reply_ending ending_of(int code, const char *text, bool closed, bool header_ended, bool given, bool met)
{
	// Zeroed first, so the flags not passed in stay false and the last byte of status_text, which
	// strncpy is kept from writing, ends the text.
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
	const std::string not_keeping = "Not keeping T1.html: ";
	const std::string cut = not_keeping + reply_cut_off_text + "\n";
	char window[64];
	// The text is a format that takes the window in whole seconds, hence the division of the
	// milliseconds by 1000.
	snprintf(window, sizeof window, reply_too_slow_s_text, receive_window_ms / 1000);
	const std::string too_little = not_keeping + window + "\n";
	const std::string no_status_line = not_keeping + reply_no_status_line_text + "\n";
	const std::string transfer_coded = not_keeping + reply_transfer_coded_text + "\n";
	reply_ending coded = ending_of(200, "OK", true, true, false, false);
	coded.transfer_coded = true;
	reply_ending slow = ending_of(200, "OK", false, true, false, false);
	slow.too_slow = true;
	// The messages point into the strings above, which must outlive this table. Some cases also
	// fix which reason wins: a 503 that was cut off as well is reported by its status, and with
	// code 0 the header's end decides between "cut off" and "no status line".
	const check_case cases[] = {
		{"whole", ending_of(200, "OK", true, true, false, false), ""},
		{"whole with its length", ending_of(200, "OK", true, true, true, true), ""},
		{"body short of its length", ending_of(200, "OK", true, true, true, false), cut.c_str()},
		{"receive failed", ending_of(200, "OK", false, true, false, false), cut.c_str()},
		{"header never ended", ending_of(200, "OK", true, false, false, false), cut.c_str()},
		{"nothing came", ending_of(0, "", true, false, false, false), cut.c_str()},
		{"no status line", ending_of(0, "", true, true, false, false), no_status_line.c_str()},
		{"error status, cut too", ending_of(503, "Service Unavailable", false, false, true, false),
		 "Not keeping T1.html: the server answered 503 Service Unavailable\n"},
		{"status without words", ending_of(404, "", true, true, false, false),
		 "Not keeping T1.html: the server answered 404\n"},
		{"another success", ending_of(204, "No Content", true, true, false, false),
		 "Not keeping T1.html: the server answered 204 No Content\n"},
		{"transfer coding", coded, transfer_coded.c_str()},
		{"too slow", slow, too_little.c_str()},
	};
	for (const check_case &c : cases) {
		SCOPED_TRACE(c.name);
		// Starts at neither 0 nor 1, so a verdict that was never stored fails.
		int kept = -1;
		captured_output output = output_of([&] { kept = reply_worth_keeping("T1.html", &c.ending); });
		EXPECT_EQ(kept, c.message[0] == '\0' ? 1 : 0);
		EXPECT_EQ(output.err, c.message);
		EXPECT_EQ(output.out, "");
	}
}

} // namespace
