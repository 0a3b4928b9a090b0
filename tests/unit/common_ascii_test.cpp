// The ASCII classes, against the C library.
#include "common/text/ascii.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

namespace {

// Every byte value, signed char or not, against the C library in the "C"
// locale, whose classes are pure ASCII. Only is_blank differs by design:
// it takes byte 32 alone, where isblank takes a tab as well.
TEST(Ascii, AgreesWithTheCLibraryInTheCLocaleForEveryByte)
{
	ASSERT_NE(setlocale(LC_CTYPE, "C"), nullptr);
	for (int value = 0; value < 256; value++) {
		char c = static_cast<char>(value);
		SCOPED_TRACE(value);
		EXPECT_EQ(is_digit(c), isdigit(value) != 0);
		EXPECT_EQ(is_upper(c), isupper(value) != 0);
		EXPECT_EQ(is_lower(c), islower(value) != 0);
		EXPECT_EQ(is_letter(c), isalpha(value) != 0);
		EXPECT_EQ(is_space(c), isspace(value) != 0);
		EXPECT_EQ(is_blank(c), value == ' ');
		EXPECT_EQ(is_control(c), iscntrl(value) != 0);
		EXPECT_EQ(static_cast<unsigned char>(fold_lower(c)), tolower(value));
	}
}

// Both sides are folded: every pair of byte values matches exactly when
// tolower in the "C" locale makes them one, whichever side holds the
// capital. Length counts as well, so that a prefix is never equal.
TEST(Ascii, ComparesIgnoringCaseOnBothSidesForEveryPairOfBytes)
{
	ASSERT_NE(setlocale(LC_CTYPE, "C"), nullptr);
	for (int x = 0; x < 256; x++) {
		for (int y = 0; y < 256; y++) {
			std::string a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
			bool same = tolower(x) == tolower(y);
			ASSERT_EQ(equal_ignoring_case(a, b), same) << x << " " << y;
			ASSERT_EQ(equal_ignoring_case("M" + a + "z", "m" + b + "Z"), same) << x << " " << y;
			ASSERT_EQ(same_ignoring_case(static_cast<char>(x), static_cast<char>(y)), same) << x << " " << y;
		}
	}
	struct {
		std::string_view a, b;
		bool equal;
	} const cases[] = {
		{"", "", true},
		{"con", "CON", true},
		{"CoN", "cOn", true},
		{"CON", "CONX", false},
		{"CONX", "CON", false},
		{"COM\xB9", "com\xb9", true},
		{"COM\xB9", "com\x99", false},
		{std::string_view("A\0B", 3), std::string_view("a\0b", 3), true},
		{std::string_view("A\0B", 3), "a", false},
	};
	for (const auto &c : cases)
		EXPECT_EQ(equal_ignoring_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

// An index of the test's own, freed when the test ends however it ends.

} // namespace
