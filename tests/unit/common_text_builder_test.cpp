// The text builder, which cuts at the first piece that does not fit.
#include "common/text/text_builder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A piece that does not fit whole cuts the text before it; a run that
// does not fit is kept as far as it fits. Either way nothing more is
// written afterwards, and no byte past the buffer is touched.
TEST(TextBuilder, CutsAtTheFirstPieceThatDoesNotFit)
{
	char buffer[8];
	memset(buffer, 'x', sizeof buffer);
	text_builder whole = start_text(buffer, 6);
	append_whole(whole, "ab");
	append_whole(whole, "cde");
	EXPECT_FALSE(whole.cut);
	append_whole(whole, "f");
	append_whole(whole, "");
	EXPECT_TRUE(whole.cut);
	EXPECT_STREQ(buffer, "abcde");
	EXPECT_EQ(buffer[6], 'x');

	text_builder runs = start_text(buffer, 6);
	append_run(runs, "abc");
	append_run(runs, "defgh");
	append_run(runs, "i");
	EXPECT_TRUE(runs.cut);
	EXPECT_STREQ(buffer, "abcde");
	EXPECT_EQ(buffer[6], 'x');

	text_builder mixed = start_text(buffer, 4);
	append_whole(mixed, "a");
	append_whole(mixed, "%20");
	append_run(mixed, "b");
	EXPECT_TRUE(mixed.cut);
	EXPECT_STREQ(buffer, "a");

	text_builder none = start_text(buffer, 0);
	append_whole(none, "");
	append_run(none, "a");
	EXPECT_TRUE(none.cut);
	EXPECT_EQ(buffer[0], 'a');
}

} // namespace
