// The check of the file names that pages make up.
#include "common/files/file_name_check.h"

#include "captured_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr name_rules posix_rules{false};
constexpr name_rules windows_rules{true};

struct name_case {
	const char *name;
	bool refused_on_posix;
	bool refused_on_windows;
};

constexpr name_case name_cases[] = {
	{"IC513", false, false},
	{"IC 513", false, false},
	// An empty name is let through: its train file is ".tr".
	{"", false, false},
	{"a.b.c", false, false},
	{"x.", false, true},
	{".hidden", true, true},
	{".bash_login", true, true},
	{"...", true, true},
	{".tr", true, true},
	{".", true, true},
	{"..", true, true},
	{"a/b", true, true},
	{"/etc/passwd", true, true},
	{"../x", true, true},
	{"a\\b", true, true},
	{"C:x", false, true},
	{"CON", false, true},
	{"con.tr", false, true},
	{"Nul.txt.tr", false, true},
	{"AUX ", false, true},
	{"COM1", false, true},
	{"conin$", false, true},
	{"CONOUT$.html", false, true},
	{"LPT9.htm", false, true},
	{"COM0", false, true},
	{"lpt0.tr", false, true},
	{"COM\xB9", false, true},
	{"com\xB2.tr", false, true},
	{"LPT\xB3 .htm", false, true},
	{"Lpt\xB9", false, true},
	{"COM10", false, false},
	{"COM\xB4", false, false},
	{"COM\xB0", false, false},
	{"LPT\xB2\xB3", false, false},
	{"LPT\xB9x", false, false},
	{"CON\xB9", false, false},
	{"CONSOLE", false, false},
	{"xCON", false, false},
};

TEST(FileNameCheck, RefusesNamesThatLeaveTheWorkingDirectory)
{
	for (const name_case &c : name_cases) {
		EXPECT_EQ(unsafe_name_reason(c.name, posix_rules) != nullptr, c.refused_on_posix)
			<< "POSIX: '" << c.name << "'";
		EXPECT_EQ(unsafe_name_reason(c.name, windows_rules) != nullptr, c.refused_on_windows)
			<< "Windows: '" << c.name << "'";
	}
}

// The reasons of the rules for bytes that would break a line that shows
// the name, and for the ends that Windows drops: null where the name passes.
struct reason_case {
	const char *name;
	const char *posix_reason;
	const char *windows_reason;
};

constexpr const char *control = "it holds a control character";
constexpr const char *dot_end = "it ends in a dot";
constexpr const char *blank_end = "it ends in a blank";

const reason_case reason_cases[] = {
	{"A\nEnter: 99:99, Fake\n\tB.html", control, control},
	{"IC\t1", control, control},
	{"IC1\r", control, control},
	{"\x1b[2JIC1", control, control},
	{"IC\x7f", control, control},
	{"\x01", control, control},
	{"IC1\x1f.", control, control},
	{"IC1.html.", nullptr, dot_end},
	{"IC1.html ", nullptr, blank_end},
	{"IC1. ", nullptr, blank_end},
	{"IC1 .", nullptr, dot_end},
	{"IC 1.html", nullptr, nullptr},
	{"IC1.html", nullptr, nullptr},
	// Bytes above 127 are no control bytes: names of other scripts pass.
	{"G\xe9.tr", nullptr, nullptr},
	{"\x80\xff", nullptr, nullptr},
};

TEST(FileNameCheck, RefusesControlBytesAndTheEndsThatWindowsDrops)
{
	for (const reason_case &c : reason_cases) {
		const char *posix = unsafe_name_reason(c.name, posix_rules);
		const char *windows = unsafe_name_reason(c.name, windows_rules);
		EXPECT_STREQ(posix != nullptr ? posix : "(none)", c.posix_reason != nullptr ? c.posix_reason : "(none)")
			<< "POSIX: '" << c.name << "'";
		EXPECT_STREQ(windows != nullptr ? windows : "(none)",
			     c.windows_reason != nullptr ? c.windows_reason : "(none)")
			<< "Windows: '" << c.name << "'";
	}
}

TEST(FileNameCheck, ReportsTheNameAndTheReason)
{
	EXPECT_EQ(stderr_of([] {
			  EXPECT_EQ(check_file_name("a/b"), 0);
			  EXPECT_EQ(check_file_name("IC513"), 1);
			  EXPECT_EQ(check_file_name(".profile"), 0);
		  }),
		  "Refusing file name 'a/b': it holds a slash\n"
		  "Refusing file name '.profile': it begins with a dot\n");
}

// Windows file systems treat ':' and device names specially; the check
// that the programs make follows the platform they were built for.
#ifdef _WIN32
constexpr bool built_for_windows = true;
#else
constexpr bool built_for_windows = false;
#endif

TEST(FileNameCheck, FollowsTheRulesOfThePlatform)
{
	EXPECT_EQ(native_name_rules().windows, built_for_windows);
	std::string err = stderr_of([] {
		EXPECT_EQ(check_file_name("con.tr"), built_for_windows ? 0 : 1);
		EXPECT_EQ(check_file_name("C:x"), built_for_windows ? 0 : 1);
	});
	const char *refusals = "Refusing file name 'con.tr': it names a device\n"
			       "Refusing file name 'C:x': it holds a colon\n";
	EXPECT_EQ(err, built_for_windows ? refusals : "");
}

} // namespace
