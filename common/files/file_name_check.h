// Names that come from downloaded pages or saved files become names of
// files in the working directory. This check refuses every name that
// would lead outside it, open something other than a plain file there or
// make a hidden file, and every name with a control byte (0 to 31, 127),
// which would break the lines that show it.
#pragma once

// Which names the platform's file system treats specially.
struct name_rules {
	// ':', device names (CON, NUL, COM1, ...) and a dot or blank at the
	// end of a name are special
	bool windows;
};

// The rules of the platform this program was built for.
name_rules native_name_rules();

// Why `name` cannot be used as a file name, or null when it can.
const char *unsafe_name_reason(const char *name, name_rules rules);

// True when `name` is safe with the native rules; otherwise prints
// "Refusing file name '<name>': <reason>" on standard error and returns false.
bool check_file_name(const char *name);

// The KIND of that line (common/reports/report.h, report_refusing).
constexpr char file_name_kind[] = "file name";
