// Names from schedule text (trains, stations) as text for the chart.
// The programs pass a page's bytes on unchanged, so a name may hold
// character references ("Ch&#226;teau"), windows-1252 bytes, UTF-8, or
// anything at all.
#pragma once
#include <string>
#include <string_view>

// `raw` as UTF-8: character references decoded, each valid UTF-8
// sequence kept, every other byte read as windows-1252, and control
// characters dropped (as are the references to them and the code points
// that XML does not allow). A reference that is not one is kept as text.
std::string decode_name(std::string_view raw);

// Appends `text` to `out` with XML's five special characters escaped, for
// use in element content and in attribute values alike.
void append_escaped(std::string &out, std::string_view text);
