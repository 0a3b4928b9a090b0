#include "common/schedule_text.h"

#include <cstdio>

void print_train_line(const char *train_name)
{
	printf("Train: %s\n", train_name);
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
