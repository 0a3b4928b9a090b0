// Whether a URL can go into a request line as it stands.
#pragma once

// What in `url` would let its text break out of the request line: "a
// control byte" (bytes 0 to 31 and 127) or "a blank"; null when nothing.
const char *request_hazard(const char *url);

// True when `url` holds neither a control byte nor a blank.
bool is_request_safe(const char *url);
