#include "net/host_address.h"

#include "common/reports/report.h"
#include "common/text/ascii.h"
#include "net/socket_io.h"

#include <cstdint>

namespace {

// Reads one number as "%d" does (leading white space, an optional sign, at
// least one digit) and keeps its low 8 bits. Arithmetic wraps instead of
// overflowing, which leaves the low 8 bits of every number that fits in
// an int as they are.
const char *read_address_byte(const char *text, unsigned char *byte)
{
	while (is_space(*text))
		text++;
	bool negative = *text == '-';
	if (*text == '+' || *text == '-')
		text++;
	if (!is_digit(*text))
		return nullptr;
	uint32_t value = 0;
	for (; is_digit(*text); text++)
		value = value * 10 + static_cast<uint32_t>(*text - '0');
	if (negative)
		value = 0 - value;
	*byte = static_cast<unsigned char>(value & 0xff);
	return text;
}

// Reads "%d.%d.%d.%d"; whatever follows the fourth number is ignored.
bool read_dotted_address(const char *text, unsigned char address[4])
{
	for (int i = 0; i < 4; i++) {
		if (i > 0 && *text++ != '.')
			return false;
		text = read_address_byte(text, &address[i]);
		if (text == nullptr)
			return false;
	}
	return true;
}

} // namespace

bool read_host_address(const char *host, unsigned char address[4])
{
	int found;
	if (host[0] == '\0')
		found = 0;
	else if (is_letter(host[1]))
		found = lookup_ipv4_host(host, address);
	else
		found = read_dotted_address(host, address);
	if (!found)
		report_unknown_host(host);
	return found;
}
