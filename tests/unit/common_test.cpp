#include "common/ascii.h"
#include "common/block_store.h"
#include "common/bounded_copy.h"
#include "common/list_sort.h"
#include "common/file_name_check.h"
#include "common/name_index.h"
#include "common/report.h"
#include "common/schedule_text.h"
#include "common/text_builder.h"

#include "captured_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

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

TEST(BoundedCopy, CutsShortAndAlwaysTerminates)
{
	char buffer[8];
	memset(buffer, 'x', sizeof buffer);
	EXPECT_EQ(copy_bounded(buffer, 4, "abcdef"), 3u);
	EXPECT_STREQ(buffer, "abc");
	EXPECT_EQ(buffer[4], 'x');
	EXPECT_EQ(copy_bounded(buffer, sizeof buffer, "ab"), 2u);
	EXPECT_STREQ(buffer, "ab");
	EXPECT_EQ(copy_bounded(buffer, 0, "ab"), 0u);
	EXPECT_TRUE(fits_in(3, "ab"));
	EXPECT_FALSE(fits_in(2, "ab"));
}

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

struct named_node {
	named_node *next;
	const char *name;
};

// Byte order with unsigned bytes and a prefix first, whatever order the
// list came in; the last entry is known afterwards and ends the list.
TEST(ListSort, LinksTheEntriesAnewInByteOrderOfNames)
{
	named_node nodes[] = {{nullptr, "IC9"}, {nullptr, "\xE9t\xE9"}, {nullptr, "IC10"},
			      {nullptr, "EC9"}, {nullptr, "IC1"}};
	for (size_t i = 0; i + 1 < std::size(nodes); i++)
		nodes[i].next = &nodes[i + 1];
	named_node *last = nullptr;
	std::string order;
	for (named_node *n = sort_list_by_name(&nodes[0], &last); n != nullptr; n = n->next)
		order += std::string(n->name) + ",";
	EXPECT_EQ(order, "EC9,IC1,IC10,IC9,\xE9t\xE9,");
	EXPECT_EQ(last, &nodes[1]);

	named_node alone{nullptr, "x"};
	EXPECT_EQ(sort_list_by_name(&alone, &last), &alone);
	EXPECT_EQ(last, &alone);
	named_node *none = nullptr;
	EXPECT_EQ(sort_list_by_name(none, &last), nullptr);
	EXPECT_EQ(last, nullptr);
}

TEST(Report, PrintsEachKindOfLineAsItsCallersMatchIt)
{
	testing::internal::CaptureStderr();
	report_error("IC513.tr", ENOENT);
	report_error("", ENOENT);
	report_error_text("connect", "refused");
	report_passing_over("station", "Bonn", "its board address is too long");
	report_passing_over("train", "IC 5", "its address holds ", "a line break");
	report_refusing("address", "a b", "it holds a blank");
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
		report_refusing("file name", "\x1b[2J\x7f", "it holds a control character");
		report_progress("# Train ", forged);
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

// The train line is the one line of a record that shows a name from
// outside (a page, or a file name in a folder): it stays one line.
TEST(ScheduleText, TrainLineShowsControlBytesOfTheNameAsQuestionMarks)
{
	EXPECT_EQ(stdout_of([] { print_train_line("IC1\nEnter: 99:99, Fake\r\x1b\x7f"); }),
		  "Train: IC1?Enter: 99:99, Fake???\n");
	EXPECT_EQ(stdout_of([] { print_train_line("IC 1 \xe9"); }), "Train: IC 1 \xe9\n");
}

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
struct held_index {
	name_index index{};
	held_index() = default;
	held_index(const held_index &) = delete;
	held_index &operator=(const held_index &) = delete;
	~held_index() { clear_name_index(&index); }
};

// Names are told apart by every byte and by their length: an empty name,
// a name and its prefixes, names that differ in case or hold a NUL byte.
TEST(NameIndex, FindsExactlyTheNameGiven)
{
	const std::string names[] = {"", "IC", "IC5", "IC513", "ic513", std::string("IC\0" "5", 4)};
	int entries[6];
	held_index held;
	name_index *index = &held.index;
	EXPECT_EQ(find_name(index, "IC"), nullptr);
	for (int i = 0; i < 6; i++)
		add_name(index, names[i], &entries[i]);
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(find_name(index, names[i]), &entries[i]) << i;
	EXPECT_EQ(find_name(index, "IC51"), nullptr);
	EXPECT_EQ(find_name(index, std::string("IC\0", 3)), nullptr);
}

// Names that extend a short one, on the short name's own probe path. The
// names of a board extend each other ("IC5", "IC51", "IC513"), and a slot
// whose hash is that of the short name stops its look-up until the name
// itself has been compared, length first: a longer name that begins with
// the short one must never answer for it.
//
// The extensions are first put in as the index places names, then on the
// short name's own path, as names whose hash equals the short name's
// would lie (put at the short name's place, they carry its hash). Either
// way the short name is missing until it is added, and then gives its
// own entry; every extension still gives its own.
TEST(NameIndex, ShortNameAmongItsExtensions)
{
	const std::string short_name = "IC5";
	std::vector<std::string> extensions;
	for (int i = 0; i < 200; i++)
		extensions.push_back(short_name + std::to_string(i) + std::string(static_cast<size_t>(i % 3), '\0'));
	extensions.push_back(short_name + std::string(1, '\0'));

	struct placing {
		const char *name;
		bool on_short_path;
	};
	for (const placing &how : {placing{"by their own hash", false}, placing{"on the short name's path", true}}) {
		SCOPED_TRACE(how.name);
		held_index held;
		name_index *index = &held.index;
		int short_entry = 0;
		for (size_t i = 0; i < extensions.size(); i++) {
			const std::string &name = extensions[i];
			name_place place = place_of_name(index, key_of(how.on_short_path ? short_name : name));
			ASSERT_EQ(entry_at(place), nullptr) << i;
			put_name(index, place, name, &extensions[i]);
			ASSERT_EQ(find_name(index, short_name), nullptr) << i;
		}
		EXPECT_EQ(entry_at(place_of_name(index, key_of(short_name))), nullptr);
		add_name(index, short_name, &short_entry);
		EXPECT_EQ(find_name(index, short_name), &short_entry);
		EXPECT_EQ(entry_at(place_of_name(index, key_of(short_name))), &short_entry);
		if (!how.on_short_path) {
			for (size_t i = 0; i < extensions.size(); i++)
				EXPECT_EQ(find_name(index, extensions[i]), &extensions[i]) << i;
		}
	}
}

// `count` names: `prefix` followed by 0, 1, 2 and so on.
std::vector<std::string> numbered_names(const char *prefix, int count)
{
	std::vector<std::string> names;
	for (int i = 0; i < count; i++)
		names.push_back(prefix + std::to_string(i));
	return names;
}

// The one probe of an insert: the place of a missing name is empty and
// takes the entry; the place of an indexed name gives its entry, also
// after growths that came in between.
TEST(NameIndex, PlacesANameWithOneProbe)
{
	std::vector<std::string> names = numbered_names("IC", 500);
	held_index held;
	name_index *index = &held.index;
	for (size_t i = 0; i < names.size(); i++) {
		name_place place = place_of_name(index, key_of(names[i]));
		ASSERT_EQ(entry_at(place), nullptr) << i;
		put_name(index, place, names[i], &names[i]);
		EXPECT_EQ(entry_at(place_of_name(index, key_of(names[i]))), &names[i]) << i;
		EXPECT_EQ(entry_at(place_of_name(index, key_of(names[i / 2]))), &names[i / 2]) << i;
	}
	EXPECT_EQ(index->taken_count, names.size());
}

// Several growths of the slots: every name stays found, and at most half
// of the slots are ever taken.
TEST(NameIndex, KeepsEveryNameAsItGrows)
{
	std::vector<std::string> names = numbered_names("name", 3000);
	held_index held;
	name_index *index = &held.index;
	for (size_t i = 0; i < names.size(); i++) {
		add_name(index, names[i], &names[i]);
		EXPECT_LE(index->taken_count * 2, index->slot_count);
	}
	for (size_t i = 0; i < names.size(); i++)
		EXPECT_EQ(find_name(index, names[i]), &names[i]) << i;
}

} // namespace

namespace {

// Records of every size, small ones sharing blocks and large ones on
// blocks of their own, stay whole and aligned while the store grows past
// many blocks; a released store starts afresh.
TEST(BlockStore, KeepsEveryRecordWholeAcrossBlocks)
{
	const size_t sizes[] = {0, 1, 7, 16, 100, 4096, 40000, 300000};
	block_store store{};
	for (int round = 0; round < 2; round++) {
		std::vector<std::pair<char *, std::string>> kept;
		for (int i = 0; i < 400; i++) {
			size_t size = sizes[i % (sizeof sizes / sizeof *sizes)];
			std::string text(size, static_cast<char>('a' + i % 26));
			char *copy = store_text(&store, text);
			EXPECT_EQ(reinterpret_cast<uintptr_t>(copy) % alignof(std::max_align_t), 0u);
			kept.emplace_back(copy, text);
			unsigned char *zeroes = static_cast<unsigned char *>(store_bytes(&store, 24));
			EXPECT_EQ(std::count(zeroes, zeroes + 24, 0), 24);
			memset(zeroes, 0xff, 24);
		}
		for (const auto &record : kept)
			EXPECT_EQ(std::string(record.first), record.second);
		release_store(&store);
		EXPECT_EQ(store.blocks, nullptr);
	}
}

} // namespace
