// Pages that a browser saved, read as the page that the server sent.
//
// Three saved forms are known besides the page as sent: the DOM in UTF-8
// (what a browser holds), the DOM in the page's charset ("Webpage,
// Complete") and MHTML ("Webpage, Single File"), whose first text/html
// part is the DOM, quoted-printable or base64. Each is told from the page
// itself and written back in the sites' spelling (dom_spelling.h), so
// that the parsers find their markers and give the names as the page as
// sent would. A page as sent is never rewritten.
#pragma once
#include <cstddef>

// The quote around attribute values in the pages that a site sends.
constexpr char double_quoted = '"';
constexpr char single_quoted = '\'';

struct respelled_page {
	char *text;    // null for a page as sent; else the caller frees it
	size_t length; // of text, which a NUL byte follows
};

// True when `page` (its `length` bytes) is one of the saved forms. Only
// its start is looked at.
bool is_saved_page(const char *page, size_t length);

// `page` (its `length` bytes) as the server would have sent it, or a null
// text when it is a page as sent, to be read as it stands. Memory comes
// from alloc_or_exit.
respelled_page respell_saved_page(const char *page, size_t length, char attribute_quote);

// `page` (its `length` bytes) as the browser wrote its HTML, without a
// leading byte order mark: the HTML part of an MHTML file decoded, or
// the DOM as it stands; a null text when it is a page as sent. For a text
// that the browser showed, whose characters are kept as they were saved.
respelled_page saved_page_as_written(const char *page, size_t length);
