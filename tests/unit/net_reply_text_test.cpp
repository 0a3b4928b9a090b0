// The body's text taken a block at a time must be what its lines give
// when they come as pieces of the reply line buffer, each written up to
// its first NUL, however the blocks fall across lines, pieces and NULs.
#include "net/reply_text.h"

#include "temp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace std::string_literals;

// Each line in pieces of at most reply_piece_size bytes, each piece up
// to its first NUL; the unended last line too.
std::string text_of_pieces(const std::string &body)
{
	std::string text;
	for (size_t at = 0; at < body.size();) {
		size_t feed = body.find('\n', at);
		size_t length = feed == std::string::npos ? body.size() - at : feed + 1 - at;
		if (length > reply_piece_size)
			length = reply_piece_size;
		text += body.substr(at, length).c_str();
		at += length;
	}
	return text;
}

std::string text_of_blocks(const std::string &body, size_t block)
{
	FILE *file = open_temp_file();
	EXPECT_NE(file, nullptr);
	if (file == nullptr)
		return "";
	auto writer = std::make_unique<text_writer>();
	start_text_writer(writer.get(), file);
	for (size_t at = 0; at < body.size(); at += block)
		keep_block_text(writer.get(), body.data() + at, std::min(block, body.size() - at));
	flush_text(writer.get());
	std::string text = temp_file_text(file);
	fclose(file);
	return text;
}

// A line of `length` bytes, CR LF included, with a NUL at each of `nuls`.
std::string line_with_nuls(size_t length, std::initializer_list<size_t> nuls)
{
	std::string line(length - 2, 'x');
	for (size_t at : nuls) {
		if (at < line.size())
			line[at] = '\0';
	}
	return line + "\r\n";
}

TEST(ReplyText, BlocksKeepWhatPiecesKeep)
{
	const size_t piece = reply_piece_size;
	std::string many_lines;
	for (int i = 0; many_lines.size() < 3 * text_writer_size; i++)
		many_lines += std::string(static_cast<size_t>(i % 90), static_cast<char>('a' + i % 26)) +
			      (i % 11 == 5 ? "\0z"s : ""s) + "\r\n";
	struct body_case {
		const char *name;
		std::string body;
	} cases[] = {
		{"short lines, a NUL now and then, more than the writer holds", many_lines},
		{"a NUL at the start, just before and after a piece end",
		 line_with_nuls(piece + 10, {0}) + line_with_nuls(piece + 10, {piece - 1}) +
			 line_with_nuls(piece + 10, {piece}) + line_with_nuls(3 * piece, {piece - 2, piece + 1})},
		{"a NUL as the last byte of a full piece, and the line feed as the next",
		 std::string(piece - 1, 'y') + "\0\nnext\r\n"s},
		{"lines of exactly a piece, with and without their line feed in it",
		 std::string(piece - 1, 'p') + "\n" + std::string(piece, 'q') + "\n" + line_with_nuls(piece, {3})},
		{"a NUL right before a line feed, and NULs in a row", "ab\0\ncd\0\0\0\r\n\0\n\0"s + "end\r\n"},
		{"an unended last line with a NUL", "first\r\nlast\0cut"s},
		{"a line of many pieces, a NUL in each other one",
		 line_with_nuls(7 * piece + 3, {5, 2 * piece + 7, 4 * piece, 6 * piece + 1})},
	};
	const size_t blocks[] = {1, 2, 3, 1023, 1024, piece, piece + 1, text_writer_size + 1};
	for (const body_case &c : cases) {
		SCOPED_TRACE(c.name);
		std::string expected = text_of_pieces(c.body);
		for (size_t block : blocks) {
			SCOPED_TRACE("blocks of " + std::to_string(block));
			EXPECT_EQ(text_of_blocks(c.body, block), expected);
		}
	}
}

} // namespace
