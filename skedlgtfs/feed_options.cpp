/*
 * Turns the leading dash arguments of argv into a feed_options. Each goes to read_option, which
 * moves the shared index on when it takes a value, and values are checked as they are taken;
 * whether the required ones came is known only after the walk. The text options stay pointers into
 * argv, so argv must outlive the result, while the dates are copied.
 */
#include "skedlgtfs/feed_options.h"

#include "common/text/ascii.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

bool is_leap(int year)
{
	// By this 2024 and 2000 are leap years and 1900 is not.
	return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// An address that a browser opens: http:// or https://, a host, and no
// blank or control character.
bool is_web_address(std::string_view url)
{
	size_t host = begins_ignoring_case(url, "http://") ? 7 : begins_ignoring_case(url, "https://") ? 8 : 0;
	if (host == 0 || host == url.size() || url[host] == '/')
		return false;
	for (char c : url)
		if (is_control(c) || c == ' ')
			return false;
	return true;
}

// A name of the tz database's form ("Europe/Paris", "Etc/GMT-1"): letters,
// digits and "/_+-", no empty part and no "..".
bool is_timezone_name(std::string_view zone)
{
	if (zone.empty() || zone.front() == '/' || zone.back() == '/' || zone.find("//") != std::string_view::npos ||
	    zone.find("..") != std::string_view::npos)
		return false;
	for (char c : zone)
		if (!is_letter(c) && !is_digit(c) && strchr("/_+-", c) == nullptr)
			return false;
	return true;
}

// Takes the value of option `argv[i]` into `slot`; false when the option
// came before or has no value.
bool take_value(int argc, char **argv, int &i, const char *&slot)
{
	// A slot that is no longer null marks a repeated option. The next argument is taken whatever
	// it looks like, so "-a -x" gives the value "-x".
	if (slot != nullptr || i + 1 >= argc)
		return false;
	slot = argv[++i];
	return true;
}

bool read_option(int argc, char **argv, int &i, feed_options &out)
{
	const char *option = argv[i];
	if (option[1] == '\0' || option[2] != '\0')
		return false;
	switch (option[1]) {
	case 's': return take_value(argc, argv, i, out.stations);
	case 'a': return take_value(argc, argv, i, out.agency);
	case 'u': return take_value(argc, argv, i, out.url) && is_web_address(out.url);
	case 'z': return take_value(argc, argv, i, out.timezone) && is_timezone_name(out.timezone);
	case 'o': return take_value(argc, argv, i, out.output) && out.output[0] != '\0';
	case 'd':
		// Dates do not go through take_value, since -d may come more than once.
		if (i + 1 >= argc || !is_service_date(argv[i + 1]))
			return false;
		out.dates.emplace_back(argv[++i]);
		return true;
	default: return false;
	}
}

} // namespace

bool is_service_date(const char *text)
{
	// The length is settled first, so that the eight reads below stay inside the text.
	if (strlen(text) != 8)
		return false;
	for (int i = 0; i < 8; i++)
		if (!is_digit(text[i]))
			return false;
	auto number = [text](int from, int count) {
		int value = 0;
		for (int i = from; i < from + count; i++)
			value = value * 10 + (text[i] - '0');
		return value;
	};
	int year = number(0, 4), month = number(4, 2), day = number(6, 2);
	static constexpr int days_in_month[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (year < 1900 || month < 1 || month > 12 || day < 1)
		return false;
	// For 20240229 the bound is 28 + 1, so 29 passes; for 20230229 it stays 28.
	return day <= days_in_month[month - 1] + (month == 2 && is_leap(year) ? 1 : 0);
}

bool read_feed_options(int argc, char **argv, feed_options &out)
{
	int i = 1;
	// A lone "-" ends the options and is left as the first input file, whereas "--" is stepped
	// over.
	for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; i++) {
		if (strcmp(argv[i], "--") == 0) {
			i++;
			break;
		}
		if (!read_option(argc, argv, i, out))
			return false;
	}
	out.first_file = i;
	// Sorting must come first, because std::unique drops only equal neighbours.
	std::sort(out.dates.begin(), out.dates.end());
	out.dates.erase(std::unique(out.dates.begin(), out.dates.end()), out.dates.end());
	return out.stations != nullptr && !out.dates.empty() && out.agency != nullptr && out.url != nullptr &&
	       out.timezone != nullptr && out.output != nullptr;
}
