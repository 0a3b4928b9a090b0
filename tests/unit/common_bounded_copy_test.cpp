// The bounded copy of a text into a buffer.
#include "common/text/bounded_copy.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(BoundedCopy, CutsShortAndAlwaysTerminates)
{
	char buffer[8];
	memset(buffer, 'x', sizeof buffer);
	// Size 4 holds three characters and the NUL; the result counts what was copied, not the
	// source's six.
	EXPECT_EQ(copy_bounded(buffer, 4, "abcdef"), 3u);
	EXPECT_STREQ(buffer, "abc");
	EXPECT_EQ(buffer[4], 'x');
	EXPECT_EQ(copy_bounded(buffer, sizeof buffer, "ab"), 2u);
	EXPECT_STREQ(buffer, "ab");
	EXPECT_EQ(copy_bounded(buffer, 0, "ab"), 0u);
	EXPECT_TRUE(fits_in(3, "ab"));
	// Two characters need a third byte for the NUL.
	EXPECT_FALSE(fits_in(2, "ab"));
}

} // namespace
