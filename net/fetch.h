// Page download over HTTP/1.0.
#pragma once
#include <cstdio>

// Downloads `url` with one GET request (directly, or through the proxy
// that PROXY names) and writes every reply line after the status line to
// `file`. Returns 1 once the reply was read to its end, 0 when nothing
// was sent (a message is then on standard output). The file is neither
// flushed, rewound nor closed.
int fetch_page(FILE *file, const char *url);
