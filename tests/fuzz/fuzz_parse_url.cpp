// parse_url, select_endpoint and the host reader on any texts. The input
// holds up to three lines: a URL, a second URL parsed into the same
// record (so that a URL without "//" keeps the host of the first), and a
// value for PROXY. Each parse is checked against what it must give.
#include "fuzz_support.h"
#include "net/host_address.h"
#include "net/url.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The input cut at its first two line feeds, each part cut at a NUL as
// a C text would be.
std::vector<std::string> input_lines(const uint8_t *data, size_t size)
{
	std::string input(reinterpret_cast<const char *>(data), size);
	std::vector<std::string> lines;
	size_t start = 0;
	while (lines.size() < 2) {
		size_t end = input.find('\n', start);
		if (end == std::string::npos)
			break;
		lines.push_back(input.substr(start, end - start));
		start = end + 1;
	}
	lines.push_back(input.substr(start));
	for (std::string &line : lines)
		line = line.c_str();
	return lines;
}

bool all_zero_after_text(const char *field, size_t size)
{
	for (size_t i = strnlen(field, size); i < size; i++)
		if (field[i] != '\0')
			return false;
	return true;
}

// Parses `text` into `record` and checks every field against the text.
void check_parse(url_record *record, const std::string &text)
{
	url_record before = *record;
	int parsed = parse_url(record, text.c_str());
	if (text.compare(0, 5, "http:") != 0) {
		FUZZ_CHECK(parsed == 0);
	}
	if (!parsed) {
		FUZZ_CHECK(memcmp(&before, record, sizeof before) == 0);
		return;
	}
	FUZZ_CHECK(strcmp(record->scheme, "http") == 0);
	FUZZ_CHECK(record->port != 0);
	FUZZ_CHECK(strnlen(record->host, sizeof record->host) < sizeof record->host);
	FUZZ_CHECK(all_zero_after_text(record->path, sizeof record->path));

	size_t cursor = 5;
	if (text.compare(5, 2, "//") == 0) {
		size_t host_end = text.find_first_of("/:", 7);
		if (host_end == std::string::npos)
			host_end = text.size();
		FUZZ_CHECK(text.compare(7, host_end - 7, record->host) == 0);
		FUZZ_CHECK(host_end - 7 == strlen(record->host));
		cursor = host_end;
		if (cursor < text.size() && text[cursor] == ':') {
			cursor = text.find('/', cursor);
			if (cursor == std::string::npos)
				cursor = text.size();
		}
	} else {
		FUZZ_CHECK(strcmp(record->host, before.host) == 0);
		FUZZ_CHECK(record->port == 80);
	}
	std::string path = text.substr(cursor, sizeof record->path - 1);
	FUZZ_CHECK(path == record->path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	silence_stdout();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	std::vector<std::string> lines = input_lines(data, size);
	url_record record;
	memset(&record, 0, sizeof record);
	check_parse(&record, lines[0]);
	if (lines.size() > 1)
		check_parse(&record, lines[1]);

	if (lines.size() > 2)
		set_proxy(lines[2].c_str());
	else
		set_proxy(nullptr);
	url_record endpoint;
	int selected = select_endpoint(&record, &endpoint);
	if (lines.size() <= 2) {
		FUZZ_CHECK(selected == 1);
		FUZZ_CHECK(memcmp(&endpoint, &record, sizeof record) == 0);
	} else {
		url_record expected = record;
		FUZZ_CHECK(selected == parse_url(&expected, lines[2].c_str()));
		if (selected)
			FUZZ_CHECK(memcmp(&endpoint, &expected, sizeof expected) == 0);
	}

	unsigned char address[4];
	read_host_address(endpoint.host, address);
	return 0;
}
