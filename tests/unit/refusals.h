// The line that report_refusing prints, built from its formats in
// common/reports/report.h, so that a test names the word and the reason only and
// the wording itself is stated in one place (common_test checks it as
// written).
#pragma once
#include "common/files/file_name_check.h"
#include "common/reports/report.h"

#include <cstdio>
#include <string>

inline std::string refusing(const char *kind, const std::string &name, const char *why)
{
	char before[64];
	char after[256];
	snprintf(before, sizeof before, refusing_before, kind);
	snprintf(after, sizeof after, refusing_after, why);
	return before + name + after;
}

inline std::string refusing_file_name(const std::string &name, const char *why)
{
	return refusing(file_name_kind, name, why);
}
