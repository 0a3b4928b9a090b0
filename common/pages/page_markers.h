// The texts by which the pages of the two sites are known: each parser
// finds its table or link by one of them, and page_kind names a page by
// the same one, so that a page that a parser would read is never named
// as a page of another kind.
#pragma once

// The header cell of a French train page's table of stops.
constexpr char train_page_stop_header[] = "Arr&#234;t</th>";
// The sentence that opens a French station board.
constexpr char board_opening_sentence[] = "Ce plan montre";
// A French station page's board link: "href=" after "passive" after this.
constexpr char station_page_content[] = "hafasContent";
constexpr char station_page_board_link_class[] = "passive";
constexpr char station_page_link[] = "href=";
// The stop table of an Italian train page follows this.
constexpr char italian_stop_table_marker[] = "Annuncio sonoro";
// Every link to an Italian train page holds this.
constexpr char italian_train_link_marker[] = "/orario/treno/";
