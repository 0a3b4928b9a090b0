// Telling a browser's saved DOM from a page as the server sent it.
//
// A DOM is taken for saved only on what a browser's serializer writes and
// a page as sent does not: see saved_dom.cpp for the marks and why each
// holds. A page that shows neither is read as sent.
#pragma once
#include <string_view>

// True when `text` is a DOM that a browser wrote: a "saved from" comment
// first, or a page that has the shape of a serialized DOM and carries no
// mark that a serializer never writes.
bool is_saved_dom(std::string_view text);
