// A page that a browser saved from its DOM, written back in the spelling
// of the page that the server sent.
//
// A browser writes a page's DOM with its character references decoded (in
// UTF-8, or in the page's charset) and every attribute value in double
// quotes ("&amp;" for each "&" in it). The sites write each character
// beyond ASCII as a numeric reference, and one of them its attribute
// values in single quotes.
#pragma once
#include "common/pages/byte_sink.h"

#include <string_view>

// Writes the DOM `text` into `sink` with each character beyond ASCII as a
// decimal numeric reference (numeric_references.h), a leading UTF-8 byte
// order mark dropped, each attribute value's "&amp;" as "&", and the
// "<tbody>" that a browser adds to a table (after "<table ...>" and white
// space, with its "</tbody>" right before "</table>") left out. With
// `attribute_quote` a single quote, an attribute value that holds none is
// put in single quotes; named references in the text stay as they are.
void respell_dom(std::string_view text, char attribute_quote, byte_sink &sink);
