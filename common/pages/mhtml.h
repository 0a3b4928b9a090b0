// MHTML, the one-file form in which browsers save a page ("Webpage,
// Single File"): a MIME multipart message whose parts are the page and
// what it shows, each with headers and a transfer encoding.
#pragma once
#include <string_view>

enum class transfer_encoding { identity, quoted_printable, base64 };

struct mime_part {
	bool found;
	std::string_view body; // still encoded
	transfer_encoding encoding;
};

// True when `text` begins with MIME headers (its first line is a header
// field) among which a Content-Type names a multipart message.
bool is_mhtml(std::string_view text);

// The first part of the MHTML `text` whose Content-Type is text/html.
// The parts are cut at the message's boundary; without a boundary
// parameter, the first line of the body that begins with "--" gives it.
// A part that the text's end cuts short runs to that end.
mime_part first_html_part(std::string_view text);
