// The lines of trainscrape about what it was given: a saved page that
// holds no train link, an argument like an option, and a run without
// arguments.
#pragma once

// "NAME: no train link on this page" on standard error, for the saved page
// `file_name` whose `text` holds no train link. When standard error is a
// terminal and the page is one that boardscrape reads, the line says so
// before the why: "NAME: a train page of the French site, which
// boardscrape -t reads; no train link on this page".
void note_no_train_link(const char *file_name, const char *text);

// Says what trainscrape expects (trainscrape_usage), when it has no
// argument and standard error is a terminal.
void note_no_arguments();

// Says what trainscrape expects (trainscrape_usage) after the report for
// `argument`, which could not be read, when it begins with "-": trainscrape
// has no options, so "-x" or "--help" was a mistyped one taken as a file
// name. Shown whether or not standard error is a terminal.
void note_unread_argument(const char *argument);
