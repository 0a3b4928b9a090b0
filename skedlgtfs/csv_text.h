// The comma-separated values of the feed's tables and of the stations
// file: a field is enclosed in quotation marks when it holds a comma, a
// quotation mark or a line end, and a quotation mark inside is doubled.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Appends `field` to `out`, quoted where it needs to be.
void append_csv_field(std::string &out, std::string_view field);

// Appends the fields as one line, separated by commas, ended by "\n".
void append_csv_line(std::string &out, std::initializer_list<std::string_view> fields);

// Splits one line (its line end taken off) into `fields`. False when a quoted
// field is not closed or is followed by anything but a comma.
bool split_csv_line(std::string_view line, std::vector<std::string> &fields);
