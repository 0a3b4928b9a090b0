// The train page list: every link to a train page found in the saved
// pages named on the command line, each link once.
#pragma once
#include "common/memory/named_list.h"

// The longest link kept; a longer one is dropped whole.
constexpr unsigned max_page_path_length = 255;

// One train page. `page_path` runs from the "/" that begins
// "/orario/treno/" up to the single quote after it; `page_name` is what
// follows its last "/" (possibly empty): the name of the page's cache
// file. Both live as long as the list.
struct train_page {
	const char *page_path;
	const char *page_name;
	train_page *next;
};

// A train page list: its entries, the one made last in front, indexed
// by their paths, which keeps the look-up of each new link quick. The
// driver's list lives for the whole run.
using train_pages = named_list<train_page>;

// Reads the saved page `file_name` and adds its train page links to
// `list`. 1 when the file was read, 0 (after a message) when it cannot be.
// A page that was read and holds no train link is handed, with its text,
// to `no_link` when that is given.
int collect_train_links(train_pages *list, const char *file_name,
			void (*no_link)(const char *file_name, const char *text) = nullptr);

// Adds the train page links of the NUL-ended `text` in front of `list`,
// dropping every link that `list` already holds. Returns how many train
// links the text holds, those dropped as held already included.
size_t add_train_links(train_pages *list, const char *text);
