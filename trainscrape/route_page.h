// The route page of one train of the Italian site: its stops in the
// order of travel, each as three table cells (station, arrival,
// departure) after the stop table marker "Annuncio sonoro".
#pragma once
#include <cstddef>

// Prints the train record of the train page `page_name` (its cache file)
// found at `page_path` on the site: the train line with the train label,
// one line per stop, and the terminator. A name that is unsafe as a file
// name is refused with a message and gives the train line and the
// terminator alone. A page whose path holds a control byte is passed over
// with a message and gives no record at all.
void parse_route_page(const char *page_name, const char *page_path);

// Turns "14.05" into "14:05": a "." as the third or the sixth character
// becomes ":".
void normalise_time(char *text);

// Lowers the capitals of words written in capitals, keeping the first
// letter of each: "ROMA TERMINI" becomes "Roma Termini".
void fold_station_name(char *text);

// The train label of `page_name` in `label` of `label_size` bytes: the
// name, cut to label_size - 1 characters, up to its last "." (of what was
// kept).
void make_train_label(char *label, size_t label_size, const char *page_name);
