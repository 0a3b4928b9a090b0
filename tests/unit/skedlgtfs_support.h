// Reading a feed back for the tests: the zip's files through its central
// directory, inflated with zlib, each table as rows of fields, and the
// reference's rules for the tables checked on their own.
#pragma once
#include "skedlgtfs/csv_text.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace feed_test {

using table = std::vector<std::map<std::string, std::string>>; // rows by column name
using feed = std::map<std::string, std::string>; // file name to text

inline std::string file_bytes(const std::string &name)
{
	std::ifstream in(name, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

inline uint32_t le(const std::string &z, size_t at, int bytes)
{
	uint32_t value = 0;
	for (int i = bytes - 1; i >= 0; i--)
		value = value << 8 | static_cast<unsigned char>(z.at(at + i));
	return value;
}

inline std::string inflate_raw(const std::string &data, size_t size)
{
	std::string out(size, '\0');
	z_stream z{};
	inflateInit2(&z, -15);
	z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
	z.avail_in = static_cast<uInt>(data.size());
	z.next_out = reinterpret_cast<Bytef *>(&out[0]);
	z.avail_out = static_cast<uInt>(size);
	int result = inflate(&z, Z_FINISH);
	inflateEnd(&z);
	EXPECT_EQ(result, Z_STREAM_END);
	return out;
}

// The files of the zip `z`, with each CRC checked; empty when it is no zip.
inline feed read_zip(const std::string &z)
{
	feed files;
	size_t end = z.rfind("PK\x05\x06");
	if (end == std::string::npos || z.size() < 22)
		return files;
	size_t count = le(z, end + 10, 2), at = le(z, end + 16, 4);
	for (size_t i = 0; i < count; i++) {
		EXPECT_EQ(le(z, at, 4), 0x02014b50u);
		uint32_t crc = le(z, at + 16, 4), packed = le(z, at + 20, 4), size = le(z, at + 24, 4);
		size_t name_length = le(z, at + 28, 2), local = le(z, at + 42, 4);
		std::string name = z.substr(at + 46, name_length);
		size_t data = local + 30 + le(z, local + 26, 2) + le(z, local + 28, 2);
		std::string text = inflate_raw(z.substr(data, packed), size);
		EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(text.data()), static_cast<uInt>(text.size())), crc) << name;
		files[name] = text;
		at += 46 + name_length + le(z, at + 30, 2) + le(z, at + 32, 2);
	}
	return files;
}

inline table rows_of(const std::string &text)
{
	table rows;
	std::vector<std::string> header, fields;
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line)) {
		EXPECT_TRUE(split_csv_line(line, header.empty() ? header : fields)) << line;
		if (fields.empty())
			continue;
		EXPECT_EQ(fields.size(), header.size()) << line;
		std::map<std::string, std::string> row;
		for (size_t i = 0; i < header.size() && i < fields.size(); i++)
			row[header[i]] = fields[i];
		rows.push_back(row);
		fields.clear();
	}
	return rows;
}

inline bool is_feed_time(const std::string &t)
{
	size_t colon = t.find(':');
	return colon >= 2 && t.size() == colon + 6 && t[colon + 3] == ':' &&
	       t.find_first_not_of("0123456789:") == std::string::npos;
}

inline int seconds_of(const std::string &t)
{
	return std::stoi(t) * 3600 + std::stoi(t.substr(t.size() - 5)) * 60 + std::stoi(t.substr(t.size() - 2));
}

// The reference's rules that the feed must keep: every problem found.
std::vector<std::string> rule_breaks(const feed &files);

} // namespace feed_test
