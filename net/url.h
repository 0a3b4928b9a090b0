// Absolute "http:" URLs split into their parts, and the choice between the
// page's own server and the HTTP proxy that PROXY names.
#pragma once
#include <cstdint>

struct url_record {
	char scheme[64];
	char host[128];
	char path[1024];
	int32_t port;
};

// The URL of the current download. Every download parses its URL into
// this one record; a URL without "//" after "http:" keeps the host of the
// previous download.
extern url_record target_record;

// Fills `record` from `text` and returns 1 when `text` begins with "http:"
// (case respected). Returns 0 and leaves `record` untouched otherwise, and
// also when the host would not fit in the host field.
int parse_url(url_record *record, const char *text);

// Copies `target` into `endpoint`, then parses PROXY into it when that
// variable is set. Returns 1 when `endpoint` holds the host and port to
// connect to; 0 after "Cannot parse proxy" on standard output.
int select_endpoint(const url_record *target, url_record *endpoint);
