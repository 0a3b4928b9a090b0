#include "common/files/file_name_check.h"

#include "common/reports/report.h"
#include "common/text/ascii.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// COM and LPT take the digits 0 to 9 and the superscript digits one to
// three of the Windows code page (bytes 0xB9, 0xB2 and 0xB3).
constexpr const char *device_names[] = {
	"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$",
	"COM0", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
	"COM\xB9", "COM\xB2", "COM\xB3",
	"LPT0", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
	"LPT\xB9", "LPT\xB2", "LPT\xB3",
};

// Windows opens the device whatever extension follows the device name,
// and ignores blanks at the end of the base name.
bool names_device(std::string_view name)
{
	std::string_view base = name.substr(0, name.find('.'));
	while (!base.empty() && base.back() == ' ')
		base.remove_suffix(1);
	for (const char *device : device_names)
		if (equal_ignoring_case(base, device))
			return true;
	return false;
}

} // namespace

const char *unsafe_name_reason(const char *name, name_rules rules)
{
	std::string_view text(name);
	if (text.find('/') != std::string_view::npos)
		return "it holds a slash";
	if (text.find('\\') != std::string_view::npos)
		return "it holds a backslash";
	if (text == "." || text == "..")
		return "it names a directory";
	// A hidden file such as .bash_login or .profile may be read by other
	// programs when the working directory is a home folder.
	if (!text.empty() && text.front() == '.')
		return "it begins with a dot";
	for (char c : text)
		if (is_control(c))
			return "it holds a control character";
	// Windows drops dots and blanks at the end of a name, so "IC1.html."
	// and "IC1.html " would open the file "IC1.html".
	if (rules.windows && !text.empty() && text.back() == '.')
		return "it ends in a dot";
	if (rules.windows && !text.empty() && text.back() == ' ')
		return "it ends in a blank";
	if (rules.windows && text.find(':') != std::string_view::npos)
		return "it holds a colon";
	if (rules.windows && names_device(text))
		return "it names a device";
	return nullptr;
}

bool check_file_name(const char *name)
{
	const char *reason = unsafe_name_reason(name, native_name_rules());
	if (reason == nullptr)
		return true;
	report_refusing(file_name_kind, name, reason);
	return false;
}
