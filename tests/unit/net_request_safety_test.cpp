#include "net/request_safety.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every byte below the blank and byte 127 are control bytes; the blank is
// named on its own; every other byte, those above 127 included, may stand.
TEST(RequestSafety, NamesEachByteThatCouldBreakTheRequestLine)
{
	for (int byte = 1; byte < 256; byte++) {
		std::string url = "http://x.example/a";
		url += static_cast<char>(byte);
		url += "b";
		const char *hazard = request_hazard(url.c_str());
		const char *expected = byte < 32 || byte == 127 ? "a control byte" : byte == 32 ? "a blank" : nullptr;
		if (expected == nullptr)
			EXPECT_EQ(hazard, nullptr) << "byte " << byte;
		else
			EXPECT_STREQ(hazard, expected) << "byte " << byte;
		EXPECT_EQ(is_request_safe(url.c_str()), expected == nullptr) << "byte " << byte;
	}
	EXPECT_EQ(request_hazard(""), nullptr);
	EXPECT_STREQ(request_hazard("http://x.example/a b\tc"), "a blank");
}

} // namespace
