// The schedule text that both programs write on standard output: a header
// line, then one train record per train.
//
//   Train: IC123
//   Enter: 07:05, Amont
//   \t07:30, 07:32, Bourg
//   \t08:10, -, Cluses
//   .
//   (empty line)
#pragma once

constexpr const char boardscrape_header[] = "#!skedl\n";
constexpr const char trainscrape_header[] = "#!skedl\n\n";

void print_train_line(const char *train_name);
void print_entry_line(const char *departure, const char *station);
void print_stop_line(const char *arrival, const char *departure, const char *station);
void print_last_stop_line(const char *arrival, const char *station);
void print_terminator();
