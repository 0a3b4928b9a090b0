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

// The pieces of the lines, which the writer below and the reader
// (schedule_reader.h) both use.
constexpr const char train_line_start[] = "Train: ";
constexpr const char entry_line_start[] = "Enter: ";
constexpr const char stop_line_start[] = "\t";
constexpr const char field_separator[] = ", ";
constexpr const char no_departure[] = "-";
constexpr const char terminator_line[] = ".";

void print_train_line(const char *train_name);
void print_entry_line(const char *departure, const char *station);
void print_stop_line(const char *arrival, const char *departure, const char *station);
void print_last_stop_line(const char *arrival, const char *station);
void print_terminator();
