// Page download over HTTP/1.0.
#pragma once
#include "net/reply_ending.h"

#include <cstdio>

// Downloads `url` with one GET request (directly, or through the proxy
// that PROXY names) and writes every reply line after the status line to
// `file`, the last one also when no line feed ends it.
// 1: the request was sent (even when the send itself failed) and the reply
// has ended: closed by the server, given up at the first failed receive
// or at a receive window that brought too little (net/pacing.h), or
// stopped at the size limit, past which nothing is written. The reply's
// status is not looked at here, so an error page gives 1 as well, and a
// reply that ends within its status line writes nothing.
// 0: no request was sent and nothing was written to `file`; a message is
// on standard output ("Cannor parse URL", "Cannot parse proxy" or "Cannot
// connect to").
// The file is neither flushed, rewound nor closed.
//
// When `ending` is given, it says after a result of 1 how the reply
// ended (see reply_ending), for callers that use only replies that ended
// well (net/reply_rule.h); what is written and printed stays the same.
int fetch_page(FILE *file, const char *url, reply_ending *ending = nullptr);
