// Page download over HTTP/1.0.
#pragma once
#include "net/reply_ending.h"

#include <cstdio>

// What became of a download.
enum class fetch_outcome {
	// No connection was made, so no request went out and nothing was
	// written to the file; a message is on standard output ("Cannor parse
	// URL", "Cannot parse proxy" or "Cannot connect to").
	no_request,
	// A connection was made and the request handed to it (even when that
	// send failed), and the reply has ended: closed by the server, given
	// up at the first failed receive or at a receive window that brought
	// too little (net/pacing.h), or stopped at the size limit, past which
	// nothing is written. The reply's status is not looked at here, so an
	// error page gives this as well, and a reply that ends within its
	// status line writes nothing.
	reply_ended,
};

// Downloads `url` with one GET request (directly, or through the proxy
// that PROXY names) and writes every reply line after the status line to
// `file`, the last one also when no line feed ends it. The file is
// neither flushed, rewound nor closed.
//
// When `ending` is given, it says after reply_ended how the reply ended
// (see reply_ending), for callers that use only replies that ended well
// (net/reply_rule.h); what is written and printed stays the same.
fetch_outcome fetch_page(FILE *file, const char *url, reply_ending *ending = nullptr);
