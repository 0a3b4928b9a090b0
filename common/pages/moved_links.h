// The links that a browser moved out of a board's rows, put back.
//
// A board may have a train's link directly after a cell's "</td>",
// outside any cell. A browser's parser does not keep content there: it
// moves it ("foster parenting") to just before the "<table ...>" tag, in
// the order met, and the row keeps only its cells. So a saved DOM holds
// a run of "<a ...>...</a>" that ends right at a "<table", and rows of
// that table whose first cell has no link after it.
#pragma once
#include "common/pages/byte_sink.h"

#include <string_view>

// Writes the DOM `text` into `sink` with each run of links that ends at a
// "<table" given back, in order, to the table's rows that have a first
// "</td>" and no link: each right after the row's first "</td>". Links
// left over stay where they stood; a text without such a run is written
// as it stands.
void put_moved_links_back(std::string_view text, byte_sink &sink);
