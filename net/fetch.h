// Page download over HTTP/1.0 and the pause that follows every download.
#pragma once
#include "net/reply_ending.h"

#include <cstdio>

// Downloads `url` with one GET request (directly, or through the proxy
// that PROXY names) and writes every reply line after the status line to
// `file`. Returns 1 once the reply was read to its end, 0 when nothing
// was sent (a message is then on standard output). The file is neither
// flushed, rewound nor closed.
//
// When `ending` is given, it says after a result of 1 how the reply
// ended (see reply_ending); what is written and printed stays the same.
int fetch_page(FILE *file, const char *url, reply_ending *ending = nullptr);

// Returns after more than three seconds (and at most four) have passed.
void pause_between_requests();
