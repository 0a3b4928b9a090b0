// The lines of schedule text.
#include "common/schedule/schedule_text.h"

#include "captured_output.h"

#include <gtest/gtest.h>

namespace {

// The train line is the one line of a record that shows a name from
// outside (a page, or a file name in a folder): it stays one line.
TEST(ScheduleText, TrainLineShowsControlBytesOfTheNameAsQuestionMarks)
{
	EXPECT_EQ(stdout_of([] { print_train_line("IC1\nEnter: 99:99, Fake\r\x1b\x7f"); }),
		  "Train: IC1?Enter: 99:99, Fake???\n");
	EXPECT_EQ(stdout_of([] { print_train_line("IC 1 \xe9"); }), "Train: IC 1 \xe9\n");
}

} // namespace
