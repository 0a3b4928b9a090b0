// The notes for a person who runs boardscrape on a terminal, where the
// run would otherwise wait or end without a word. Each is one line on
// standard error, shown only when the stream it depends on is a terminal,
// so that scripted runs see the same bytes as ever.
#pragma once

// Says that a station board page is read from standard input until end of
// file, when standard input is a terminal.
void note_terminal_input();

