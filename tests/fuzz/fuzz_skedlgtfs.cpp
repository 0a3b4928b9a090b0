// skedlgtfs's reader and tables on any bytes as schedule text, with a
// stations file that lists every station of the harvest by its decoded
// name, written as the program writes CSV fields. The stations file must
// read back; every table must be CSV whose rows have the header's fields;
// each trip's first and last stop times must be HH:MM:SS, and any other
// time too where it is given; each table must come back whole from its
// zip entry.
#include "skedlgtfs/csv_text.h"
#include "skedlgtfs/feed_harvest.h"
#include "skedlgtfs/feed_tables.h"
#include "skedlgtfs/zip_archive.h"
#include "fuzz_support.h"

#include <string>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace {

bool is_feed_time(std::string_view t)
{
	size_t colon = t.find(':');
	if (colon == std::string_view::npos || colon < 2 || t.size() != colon + 6 || t[colon + 3] != ':')
		return false;
	for (size_t i = 0; i < t.size(); i++)
		if (i != colon && i != colon + 3 && (t[i] < '0' || t[i] > '9'))
			return false;
	return t[colon + 1] < '6' && t[colon + 4] == '0' && t[colon + 5] == '0';
}

// Every row of `text` as fields, each row as long as the header.
std::vector<std::vector<std::string>> rows_of(std::string_view text)
{
	std::vector<std::vector<std::string>> rows;
	FUZZ_CHECK(!text.empty() && text.back() == '\n');
	while (!text.empty()) {
		size_t end = text.find('\n');
		rows.emplace_back();
		FUZZ_CHECK(split_csv_line(text.substr(0, end), rows.back()));
		FUZZ_CHECK(rows.back().size() == rows.front().size());
		text.remove_prefix(end + 1);
	}
	return rows;
}

void check_stop_times(const std::vector<std::vector<std::string>> &rows)
{
	for (size_t i = 1; i < rows.size(); i++) {
		bool first = i == 1 || rows[i - 1][0] != rows[i][0];
		bool last = i + 1 == rows.size() || rows[i + 1][0] != rows[i][0];
		for (int field : {1, 2})
			FUZZ_CHECK(is_feed_time(rows[i][field]) || (!first && !last && rows[i][field].empty()));
		FUZZ_CHECK(!first || rows[i][4] == "1");
		FUZZ_CHECK(first || std::stoul(rows[i][4]) == std::stoul(rows[i - 1][4]) + 1);
	}
}

void check_zip_entry(const feed_table &table)
{
	zip_entry entry;
	FUZZ_CHECK(make_zip_entry(table.file_name, table.text, entry));
	std::string back(entry.size, '\0');
	uLongf size = static_cast<uLongf>(back.size());
	z_stream z{};
	FUZZ_CHECK(inflateInit2(&z, -15) == Z_OK);
	z.next_in = reinterpret_cast<Bytef *>(&entry.data[0]);
	z.avail_in = static_cast<uInt>(entry.data.size());
	z.next_out = reinterpret_cast<Bytef *>(&back[0]);
	z.avail_out = static_cast<uInt>(size);
	FUZZ_CHECK(inflate(&z, Z_FINISH) == Z_STREAM_END);
	inflateEnd(&z);
	FUZZ_CHECK(back == table.text);
	FUZZ_CHECK(entry.crc == crc32(0, reinterpret_cast<const Bytef *>(back.data()), static_cast<uInt>(back.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	feed_harvest h;
	feed_reader reader{h, "fuzz.skedl"};
	std::string_view text(reinterpret_cast<const char *>(data), size);
	while (!text.empty()) {
		size_t end = text.find('\n');
		read_feed_line(reader, text.substr(0, end));
		text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
	}
	std::string stations = "name,lat,lon\n";
	bool unnamed = false;
	for (const std::string &name : h.stations.names) {
		append_csv_line(stations, {name, "45.5", "-6"});
		unnamed = unnamed || name.empty();
	}
	station_list list;
	bool listed = read_stations_text(stations, "fuzz.csv", list) != 0;
	FUZZ_CHECK(listed || unnamed);
	if (!listed)
		return 0;
	feed_settings settings{"fuzz.csv", "Agency, \"A\"", "http://a.example", "UTC", {"20270104"}};
	std::vector<feed_table> tables;
	feed_summary summary;
	FUZZ_CHECK(build_feed_tables(h, list, settings, tables, summary) == 1);
	FUZZ_CHECK(tables.size() == 7);
	for (const feed_table &table : tables) {
		auto rows = rows_of(table.text);
		if (std::string_view(table.file_name) == "stop_times.txt")
			check_stop_times(rows);
		check_zip_entry(table);
	}
	return 0;
}
