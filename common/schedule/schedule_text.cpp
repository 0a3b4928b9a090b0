// Each line of schedule text is put together in one buffer and handed to
// standard output with one write. A line too long for the buffer (only a
// very long train name can make one) is written piece by piece instead;
// the bytes are the same either way. A failed write shows in the stream's
// error flag, which flush_standard_output (standard_output.h) reads.
#include "common/schedule/schedule_text.h"

#include "common/text/ascii.h"
#include "common/text/text_builder.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>

namespace {

constexpr size_t line_room = 2048;

void print_line(std::initializer_list<std::string_view> pieces)
{
	char line[line_room];
	text_builder text = start_text(line, sizeof line);
	for (std::string_view piece : pieces)
		append_whole(text, piece);
	if (!text.cut) {
		fwrite(line, 1, text.length, stdout);
		return;
	}
	for (std::string_view piece : pieces)
		fwrite(piece.data(), 1, piece.size(), stdout);
}

} // namespace

// The name of a train comes from a page or, in boardscrape's train-page
// mode, from a file name in a folder. Each control byte in it is written
// as "?", so that the name stays on its line and cannot make up lines of
// the record.
void print_train_line(const char *train_name)
{
	char line[line_room];
	text_builder text = start_text(line, sizeof line);
	append_whole(text, train_line_start);
	for (const char *c = train_name; *c != '\0' && !text.cut; c++)
		append_whole(text, is_control(*c) ? std::string_view("?") : std::string_view(c, 1));
	append_whole(text, "\n");
	if (!text.cut) {
		fwrite(line, 1, text.length, stdout);
		return;
	}
	fputs(train_line_start, stdout);
	for (const char *c = train_name; *c != '\0'; c++)
		putchar(is_control(*c) ? '?' : *c);
	putchar('\n');
}

void print_entry_line(const char *departure, const char *station)
{
	print_line({entry_line_start, departure, field_separator, station, "\n"});
}

void print_stop_line(const char *arrival, const char *departure, const char *station)
{
	print_line({stop_line_start, arrival, field_separator, departure, field_separator, station, "\n"});
}

void print_last_stop_line(const char *arrival, const char *station)
{
	print_line({stop_line_start, arrival, field_separator, no_departure, field_separator, station, "\n"});
}

void print_terminator()
{
	fputs(".\n\n", stdout);
}
