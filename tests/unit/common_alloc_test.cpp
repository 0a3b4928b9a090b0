// Running out of memory ends the program at once with "Out of memory!"
// and exit status 1, so that a script sees the run failed.
#include "common/memory/alloc.h"

#include <gtest/gtest.h>

#include <cstdint>

// The sanitizers' allocator ends the program itself on a request it
// cannot meet; this binary asks it to fail the request instead, as the
// system's does (with a warning of its own before the message).
// GCC says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOC_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(ALLOC_TEST_UNDER_ASAN)
extern "C" const char *__asan_default_options()
{
	return "allocator_may_return_null=1";
}
#endif

TEST(AllocOrExit, EndsWithStatusOneWhenMemoryRunsOut)
{
	EXPECT_EXIT(alloc_or_exit(SIZE_MAX / 2), testing::ExitedWithCode(1), "Out of memory!\n$");
}
