#include "trainscrape/page_note.h"

#include "common/files/terminal.h"
#include "common/pages/page_kind.h"
#include "common/reports/report.h"
#include "trainscrape/messages.h"

namespace {

constexpr char no_train_link[] = "no train link on this page";

// What a page of `kind` is and what reads it, or null for a kind that
// trainscrape reads as a saved page itself or that is not known.
const char *kind_and_reader(page_kind kind)
{
	switch (kind) {
	case page_kind::french_station_page:
		return "a station page of the French site, which boardscrape -a reads";
	case page_kind::french_station_board:
		return "a station board of the French site, which boardscrape reads";
	case page_kind::french_train_page:
		return "a train page of the French site, which boardscrape -t reads";
	case page_kind::italian_train_page:
		return "a train page, which trainscrape reads through a link to it";
	case page_kind::italian_saved_page:
	case page_kind::unknown:
		break;
	}
	return nullptr;
}

} // namespace

void note_no_train_link(const char *file_name, const char *text)
{
	const char *hint = stderr_is_terminal() ? kind_and_reader(kind_of_page(text)) : nullptr;
	report_page_note(file_name, hint, no_train_link);
}

void note_no_arguments()
{
	if (stderr_is_terminal())
		report_line(trainscrape_usage);
}

void note_unread_argument(const char *argument)
{
	if (argument[0] == '-')
		report_line(trainscrape_usage);
}
