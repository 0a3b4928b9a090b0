// skedlchart's reader and chart on any bytes as schedule text. The first
// byte, when the input has more than one, picks the options: bit 0 equal
// spacing, bit 1 the line between the first and the last station read.
// Every chart must be a well-formed document (well_formed_svg below).
#include "skedlchart/chart_harvest.h"
#include "skedlchart/harvest.h"
#include "fuzz_support.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// Whether `text` is valid UTF-8 without control characters but the line
// feed, and never U+FFFE or U+FFFF.
bool shown_utf8(std::string_view text)
{
	for (size_t i = 0; i < text.size();) {
		unsigned char c = static_cast<unsigned char>(text[i]);
		if (c < 0x80) {
			if ((c < 0x20 && c != '\n') || c == 0x7F)
				return false;
			i++;
			continue;
		}
		size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
		if (length == 0 || c > 0xF4 || i + length > text.size())
			return false;
		uint32_t code = c & (0x3F >> (length - 1));
		for (size_t k = 1; k < length; k++) {
			if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
				return false;
			code = (code << 6) | (text[i + k] & 0x3F);
		}
		if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
			(code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF || (code >= 0x80 && code < 0xA0))
			return false;
		i += length;
	}
	return true;
}

// The chart's shape, checked as an XML parser would: balanced elements
// in one root, quoted attribute values without "<", and every "&" one of
// the five entities.
bool well_formed_svg(std::string_view svg)
{
	if (!shown_utf8(svg) || svg.substr(0, 5) != "<?xml")
		return false;
	std::vector<std::string_view> open;
	bool root_seen = false;
	for (size_t i = svg.find("?>") + 2; i < svg.size();) {
		char c = svg[i];
		if (c == '&') {
			bool known = false;
			for (std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
				known = known || svg.substr(i, entity.size()) == entity;
			if (!known)
				return false;
			i++;
		} else if (c == '>') {
			return false;
		} else if (c != '<') {
			if (open.empty() && c != '\n')
				return false;
			i++;
		} else {
			size_t end = i + 1;
			char quote = 0;
			for (; end < svg.size() && (quote != 0 || svg[end] != '>'); end++) {
				if (quote == 0 && (svg[end] == '"' || svg[end] == '\''))
					quote = svg[end];
				else if (svg[end] == quote)
					quote = 0;
				else if (svg[end] == '<' || (svg[end] == '&' && quote == 0))
					return false;
			}
			if (end >= svg.size())
				return false;
			std::string_view tag = svg.substr(i + 1, end - i - 1);
			bool closing = tag[0] == '/', empty = tag.back() == '/';
			std::string_view name = tag.substr(closing ? 1 : 0, tag.find_first_of(" />", 1) - (closing ? 1 : 0));
			if (closing) {
				if (open.empty() || open.back() != name)
					return false;
				open.pop_back();
			} else if (!empty) {
				if (open.empty() && root_seen)
					return false;
				open.push_back(name);
				root_seen = true;
			}
			i = end + 1;
		}
	}
	return root_seen && open.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	unsigned flags = 0;
	if (size > 1) {
		flags = data[0];
		data++;
		size--;
	}
	train_harvest h;
	read_harvest_text(h, std::string_view(reinterpret_cast<const char *>(data), size), "fuzz.skedl");
	chart_options options;
	options.equal_spacing = (flags & 1) != 0;
	std::string ends;
	if ((flags & 2) != 0 && !h.stations.names.empty()) {
		ends = h.stations.names.front() + "," + h.stations.names.back();
		options.ends = ends.c_str();
	}
	FILE *file = tmpfile();
	if (file == nullptr)
		abort();
	bool drawn = chart_harvest(file, h, options) != 0;
	std::string svg;
	rewind(file);
	char block[1 << 16];
	size_t got;
	while ((got = fread(block, 1, sizeof block, file)) > 0)
		svg.append(block, got);
	fclose(file);
	FUZZ_CHECK(drawn == !svg.empty());
	FUZZ_CHECK(!drawn || well_formed_svg(svg));
	return 0;
}
