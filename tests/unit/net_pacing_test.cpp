// The pacing figures as the tests set them: a guard holds its value
// through the socket library's start, which the loopback server makes
// too, and puts back the programs' figures however the test ends.
#include "net/pacing.h"
#include "net/startup.h"

#include "scoped_seam.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

namespace {

TEST(PacingSeams, StartingTheSocketLibraryKeepsTheTestsFigures)
{
	{
		scoped_seam<int> wait(receive_timeout_ms, 123);
		scoped_seam<int64_t> limit(reply_size_limit, 456);
		ASSERT_EQ(net_startup(), 1);
		EXPECT_EQ(receive_timeout_ms, 123);
		EXPECT_EQ(reply_size_limit, 456);
		{
			scoped_seam<int> shorter(receive_timeout_ms, 7);
			EXPECT_EQ(receive_timeout_ms, 7);
		}
		EXPECT_EQ(receive_timeout_ms, 123);
	}
	EXPECT_EQ(receive_timeout_ms, receive_window_ms);
	EXPECT_EQ(reply_size_limit, reply_size_limit_bytes);
}

TEST(PacingSeams, AFailedAssertionStillPutsTheFiguresBack)
{
	EXPECT_FATAL_FAILURE(
		{
			scoped_seam<int> wait(receive_timeout_ms, 5);
			scoped_seam<int64_t> limit(reply_size_limit, 9);
			ASSERT_EQ(receive_timeout_ms, 6) << "meant to fail";
		},
		"meant to fail");
	EXPECT_EQ(receive_timeout_ms, receive_window_ms);
	EXPECT_EQ(reply_size_limit, reply_size_limit_bytes);
}

} // namespace
