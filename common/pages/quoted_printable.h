// The quoted-printable transfer encoding of MIME parts.
#pragma once
#include "common/pages/byte_sink.h"

#include <string_view>

// Decodes `encoded` into `sink`: "=" and two hexadecimal digits give
// that byte, "=" at a line's end (blanks may stand between) is a soft
// break and gives nothing, and a line end (CR LF or LF) gives one LF.
// An "=" that begins neither, as in "=G1", stays as it is; one at the
// very end is dropped. Never more bytes out than in.
void decode_quoted_printable(std::string_view encoded, byte_sink &sink);
