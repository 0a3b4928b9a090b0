// The note for a user who starts boardscrape without arguments on a
// terminal, where it would otherwise wait silently for a page.
#pragma once

// Prints one line on standard error, saying that a station board page is
// read from standard input until end of file, when standard input is a
// terminal; prints nothing for a file or a pipe.
void note_terminal_input();
