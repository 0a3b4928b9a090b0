// What kind of page of the two sites a saved page is, told by the markers
// that each kind carries, so that a page given to the wrong mode or the
// wrong program can be named for what it is.
#pragma once
#include <string_view>

enum class page_kind {
	unknown,
	french_train_page,    // the stop table's header cell "Arr&#234;t</th>"
	french_station_board, // the sentence "Ce plan montre" that opens a board
	french_station_page,  // "hafasContent", then "passive", then "href="
	italian_train_page,   // the stop table marker "Annuncio sonoro"
	italian_saved_page,   // a link holding "/orario/treno/"
};

// The kind of `page`, its bytes (NUL bytes among them) searched without
// regard to the case of ASCII letters. The markers are tried in the order
// above, since a page of one kind may carry a later kind's marker too (a
// board and a train page are framed as a station page is).
page_kind kind_of_page(std::string_view page);
