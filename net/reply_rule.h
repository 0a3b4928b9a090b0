// The one rule, shared by both programs, for a reply that ended well and
// may be used: its status is 200, its header lines ended, the peer closed
// the connection normally, a Content-Length (if any) was readable and
// met, it has no Transfer-Encoding header and no content coding other
// than identity, and it stayed within the size
// limit and above the rate floor of net/pacing.h.
#pragma once
#include "net/reply_ending.h"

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
