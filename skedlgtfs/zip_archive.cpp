/*
 * Builds deflated entries in memory, then writes them out as one zip archive. Each entry must be
 * made first, since its checksum and both sizes go into the local header ahead of its data. While
 * the entries are written in order, their directory records gather in a string, which follows the
 * last entry's data, and the end record closes the archive.
 */
#include "skedlgtfs/zip_archive.h"

#include <cstdint>
#include <zlib.h>

namespace {

constexpr uint32_t local_header_signature = 0x04034b50;
constexpr uint32_t central_header_signature = 0x02014b50;
constexpr uint32_t end_signature = 0x06054b50;
constexpr uint16_t version_needed = 20; // deflate
constexpr uint16_t method_deflate = 8;
// 1 January 1980, 00:00, the first time that a zip entry can bear.
constexpr uint16_t entry_time = 0;
constexpr uint16_t entry_date = (0 << 9) | (1 << 5) | 1;
// One less than 0xFFFFFFFF, which in a 32-bit size or offset field means that the value stands in
// the 64-bit extension.
constexpr uint64_t largest_size = 0xFFFFFFFEu;
// Negative, so that zlib leaves out its own header and trailer: zip data is a bare deflate stream,
// with the checksum in the headers. 15 gives a 32 KiB window.
constexpr int raw_deflate_window = -15;
constexpr int memory_level = 8;

void put16(std::string &out, uint32_t value)
{
	out.push_back(static_cast<char>(value & 0xFF));
	out.push_back(static_cast<char>(value >> 8 & 0xFF));
}

// Low half first, low byte first: 0x04034b50 comes out as 50 4b 03 04.
void put32(std::string &out, uint32_t value)
{
	put16(out, value & 0xFFFF);
	put16(out, value >> 16);
}

// The fields that a local header and a central header share, from the
// version needed to the length of the name.
void put_entry_fields(std::string &out, const zip_entry &e)
{
	put16(out, version_needed);
	put16(out, 0); // flags
	put16(out, method_deflate);
	put16(out, entry_time);
	put16(out, entry_date);
	put32(out, static_cast<uint32_t>(e.crc));
	put32(out, static_cast<uint32_t>(e.data.size()));
	put32(out, static_cast<uint32_t>(e.size));
	put16(out, static_cast<uint32_t>(e.name.size()));
}

std::string central_header(const zip_entry &e, uint32_t offset)
{
	std::string out;
	put32(out, central_header_signature);
	put16(out, version_needed); // made by: MS-DOS attributes, version 2.0
	put_entry_fields(out, e);
	put16(out, 0); // extra field length
	put16(out, 0); // comment length
	put16(out, 0); // disk number
	put16(out, 0); // internal attributes
	put32(out, 0); // external attributes
	put32(out, offset);
	out += e.name;
	return out;
}

bool write_all(FILE *file, const std::string &bytes)
{
	return fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

} // namespace

bool make_zip_entry(const char *name, std::string_view text, zip_entry &out)
{
	if (text.size() > largest_size)
		return false;
	z_stream z{};
	if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, raw_deflate_window, memory_level, Z_DEFAULT_STRATEGY) != Z_OK)
		return false;
	out.name = name;
	out.size = text.size();
	out.crc = crc32_z(crc32(0, Z_NULL, 0), reinterpret_cast<const Bytef *>(text.data()), text.size());
	// The bound depends on the settings given to deflateInit2, so it is asked for afterwards; with
	// that much room a single deflate call can finish the stream.
	out.data.resize(deflateBound(&z, static_cast<uLong>(text.size())));
	z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
	z.avail_in = static_cast<uInt>(text.size());
	z.next_out = reinterpret_cast<Bytef *>(&out.data[0]);
	z.avail_out = static_cast<uInt>(out.data.size());
	int result = deflate(&z, Z_FINISH);
	out.data.resize(z.total_out);
	deflateEnd(&z);
	return result == Z_STREAM_END && out.data.size() <= largest_size;
}

bool write_zip_archive(FILE *file, const std::vector<zip_entry> &entries)
{
	uint64_t offset = 0;
	std::string directory;
	for (const zip_entry &e : entries) {
		std::string header;
		put32(header, local_header_signature);
		put_entry_fields(header, e);
		put16(header, 0); // extra field length
		header += e.name;
		// Taken before the offset moves on, so that the record points at the start of this entry's
		// local header.
		directory += central_header(e, static_cast<uint32_t>(offset));
		if (!write_all(file, header) || !write_all(file, e.data))
			return false;
		offset += header.size() + e.data.size();
		// Checked after each entry, so that the next header's offset, or the directory's, fits in
		// 32 bits. What was written before a failure stays in the file.
		if (offset > largest_size)
			return false;
	}
	std::string end;
	put32(end, end_signature);
	put16(end, 0); // this disk
	put16(end, 0); // the disk of the directory
	put16(end, static_cast<uint32_t>(entries.size()));
	put16(end, static_cast<uint32_t>(entries.size()));
	put32(end, static_cast<uint32_t>(directory.size()));
	put32(end, static_cast<uint32_t>(offset));
	put16(end, 0); // comment length
	return write_all(file, directory) && write_all(file, end);
}
