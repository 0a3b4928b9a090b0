// The one rule, shared by both programs, for a reply that ended well and
// may be used: its status is 200, its header lines ended, the peer closed
// the connection normally, a Content-Length (if any) was readable and
// met, it has no Transfer-Encoding header and no content coding other
// than identity, and it stayed within the size
// limit and above the rate floor of net/pacing.h.
#pragma once
#include "net/reply_ending.h"

#include <cinttypes>

// The reasons' wordings, each written here alone: the tests read them
// through facts.py. The limit and the window are named in MiB and
// seconds when they are whole ones, as the programs' own figures are,
// else in bytes and milliseconds.
constexpr char reply_over_limit_mib_text[] = "the reply is larger than %" PRId64 " MiB";
constexpr char reply_over_limit_bytes_text[] = "the reply is larger than %" PRId64 " bytes";
constexpr char reply_too_slow_s_text[] = "the server sent too little for %d s";
constexpr char reply_too_slow_ms_text[] = "the server sent too little for %d ms";
constexpr char reply_status_text[] = "the server answered %d%s%s";
constexpr char reply_cut_off_text[] = "the reply was cut off";
constexpr char reply_unreadable_length_text[] = "the reply has an unreadable Content-Length";
constexpr char reply_transfer_coded_text[] = "the reply uses a transfer coding";
constexpr char reply_content_coded_text[] = "the reply uses a content coding";
constexpr char reply_no_status_line_text[] = "the reply has no status line";

// Room for the longest reason: the status words are cut to fit.
struct reply_reason {
	char text[128];
};

// Null when the reply that ended as `ending` ended well. Otherwise its
// one reason, in `reason`, and the result points to it. When several
// hold, the first of these is given: larger than the size limit; too
// little for a receive window; a status other than 200 ("the server
// answered 503 Service Unavailable"); cut off (the peer did not close
// normally, the header lines did not end, or the body was shorter than
// its Content-Length); an unreadable Content-Length; a transfer coding;
// a content coding; no status line at all.
const char *reply_failure(const reply_ending *ending, reply_reason *reason);
