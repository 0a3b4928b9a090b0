#include "boardscrape/terminal_note.h"

#include "common/files/terminal.h"
#include "common/reports/report.h"
#include "common/reports/version.h"

#include <cstdio>

void note_terminal_input()
{
	if (!stdin_is_terminal())
		return;
	// The version and the keys are short texts of ours: the note fits.
	static_assert(sizeof scrapers_version < 64, "the terminal note has room for a short version");
	char note[256];
	snprintf(note, sizeof note,
	         "boardscrape %s: reading a station board page from standard input until end of file (%s);"
	         " the manual page boardscrape(1) says more",
	         scrapers_version, end_of_input_keys);
	report_line(note);
}
