// The base64 transfer encoding of MIME parts.
#pragma once
#include "common/pages/byte_sink.h"

#include <string_view>

// Decodes `encoded` into `sink`. Bytes outside the alphabet (line ends,
// blanks) are passed over; the first "=" ends the data, and so does the
// text's end, where the bits of a last incomplete group are dropped.
// Never more bytes out than in.
void decode_base64(std::string_view encoded, byte_sink &sink);
