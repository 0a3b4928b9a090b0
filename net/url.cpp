/*
 * Splits "http:" URLs into fixed-size fields and picks the endpoint to connect to. parse_url makes
 * its checks before its first write, so a refused URL changes nothing; select_endpoint runs the
 * same parser over PROXY, on top of a copy of the target.
 */
#include "net/url.h"

#include "common/reports/report.h"
#include "common/text/ascii.h"
#include "common/text/bounded_copy.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

url_record target_record;

namespace {

constexpr std::string_view http_prefix = "http:";
constexpr int32_t default_port = 80;

// Reads a decimal number the way atoi does (leading white space, an optional
// sign, digits up to the first non-digit, no digits giving 0), except
// that a number too large for 32 bits stops growing instead of
// overflowing.
int32_t read_port_number(const char *text)
{
	while (is_space(*text))
		text++;
	bool negative = false;
	if (*text == '+' || *text == '-')
		negative = *text++ == '-';
	int64_t value = 0;
	for (; is_digit(*text); text++) {
		// Growth stops once the value passes INT32_MAX, so the largest product still fits in 64
		// bits; the remaining digits are read but ignored.
		if (value <= INT32_MAX)
			value = value * 10 + (*text - '0');
	}
	if (value > INT32_MAX)
		value = INT32_MAX;
	return static_cast<int32_t>(negative ? -value : value);
}

} // namespace

int parse_url(url_record *record, const char *text)
{
	if (strncmp(text, http_prefix.data(), http_prefix.size()) != 0)
		return 0;
	const char *cursor = text + http_prefix.size();
	int32_t port = default_port;
	bool has_host = cursor[0] == '/' && cursor[1] == '/';
	std::string_view host;
	if (has_host) {
		cursor += 2;
		host = std::string_view(cursor, strcspn(cursor, "/:"));
		if (!fits_in(sizeof record->host, host))
			return 0;
		cursor += host.size();
		if (*cursor == ':') {
			port = read_port_number(cursor + 1);
			if (port == 0)
				port = default_port;
			cursor += strcspn(cursor, "/");
		}
	}

	copy_bounded(record->scheme, sizeof record->scheme, "http");
	if (has_host) {
		memset(record->host, 0, sizeof record->host);
		copy_bounded(record->host, sizeof record->host, host);
	}
	memset(record->path, 0, sizeof record->path);
	copy_bounded(record->path, sizeof record->path, cursor);
	record->port = port;
	return 1;
}

int select_endpoint(const url_record *target, url_record *endpoint)
{
	*endpoint = *target;
	// The target is already copied, so a PROXY without "//" keeps the target's host.
	const char *proxy = getenv("PROXY");
	if (proxy == nullptr)
		return 1;
	if (!parse_url(endpoint, proxy)) {
		report_on_standard_output(cannot_parse_proxy_text, proxy);
		return 0;
	}
	return 1;
}
