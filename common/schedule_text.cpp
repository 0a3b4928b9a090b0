#include "common/schedule_text.h"

#include "common/ascii.h"

#include <cstdio>

// The name of a train comes from a page or, in boardscrape's train-page
// mode, from a file name in a folder. Each control byte in it is written
// as "?", so that the name stays on its line and cannot make up lines of
// the record.
void print_train_line(const char *train_name)
{
	fputs("Train: ", stdout);
	for (const char *c = train_name; *c != '\0'; c++)
		putchar(is_control(*c) ? '?' : *c);
	putchar('\n');
}

void print_entry_line(const char *departure, const char *station)
{
	printf("Enter: %s, %s\n", departure, station);
}

void print_stop_line(const char *arrival, const char *departure, const char *station)
{
	printf("\t%s, %s, %s\n", arrival, departure, station);
}

void print_last_stop_line(const char *arrival, const char *station)
{
	printf("\t%s, -, %s\n", arrival, station);
}

void print_terminator()
{
	fputs(".\n\n", stdout);
}
