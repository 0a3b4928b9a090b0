// The report lines on standard error.
#include "boardscrape/messages.h"
#include "common/reports/report.h"

#include "captured_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// All six reports go into one capture and are compared as a single string, so their order, the
// blanks and each line end count as well as the wording.
TEST(Report, PrintsEachKindOfLineAsItsCallersMatchIt)
{
	testing::internal::CaptureStderr();
	report_error("IC513.tr", ENOENT);
	// With an empty name the "name: " prefix is dropped too, which leaves the bare system text on
	// its line.
	report_error("", ENOENT);
	report_error_text("connect", "refused");
	report_passing_over("station", "Bonn", "its board address is too long");
	// The fourth argument follows the third with nothing put between them, so the third has to end
	// in its own blank.
	report_passing_over("train", "IC 5", "its address holds ", "a line break");
	report_refusing("address", "a b", "it holds a blank");
	// The wording of strerror differs between systems, so the expected text is asked for here
	// instead of being spelled out.
	std::string no_such_file = strerror(ENOENT);
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
		  "IC513.tr: " + no_such_file + "\n" + no_such_file + "\n" +
			  "connect: refused\n"
			  "Passing over station 'Bonn': its board address is too long\n"
			  "Passing over train 'IC 5': its address holds a line break\n"
			  "Refusing address 'a b': it holds a blank\n");
}

// A name that a page made up to hold line ends, tabs or escapes stays on
// its one line in every kind of report; the fixed texts around it and
// bytes above 127 are written as they are.
TEST(Report, ShowsEachControlByteOfANameAsAQuestionMark)
{
	const char *forged = "A\nEnter: 99:99, Fake\n\tB.html";
	std::string err = stderr_of([forged] {
		report_error(forged, ENOENT);
		report_error_text("G\xe9\r", "refused");
		report_passing_over("train page", forged, "its address holds ", "a control byte");
		// DEL (0x7f) counts as a control byte although it lies above the printable range, while
		// the printable "[2J" stays, giving "?[2J?".
		report_refusing("file name", "\x1b[2J\x7f", "it holds a control character");
		report_progress("# Train ", forged);
		// The literal is split because a hex escape takes in every hex digit after it: unsplit,
		// the "5" would join "\x1b".
		report_progress("# Reading ", "IC\x1b" "5.tr", " (2 of 9)");
		report_unknown_host("ho\rst");
		report_cannot_connect("ho\nst", 80);
		report_no_file_matches("*\x7f.html");
		report_standard_output_failure("train\tscrape", ENOSPC);
	});
	EXPECT_EQ(err, "A?Enter: 99:99, Fake??B.html: " + std::string(strerror(ENOENT)) + "\n"
		       "G\xe9?: refused\n"
		       "Passing over train page 'A?Enter: 99:99, Fake??B.html': its address holds a control byte\n"
		       "Refusing file name '?[2J?': it holds a control character\n"
		       "# Train A?Enter: 99:99, Fake??B.html\n"
		       "# Reading IC?5.tr (2 of 9)\n"
		       "cannot find host 'ho?st' in database\n"
		       "Cannot connect to ho?st:80\n"
		       "boardscrape: no file matches '*?.html'; the manual page boardscrape(1) says more\n"
		       "train?scrape: cannot write standard output: " + std::string(strerror(ENOSPC)) + "\n");
}

} // namespace
