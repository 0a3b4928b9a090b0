// The byte scans under the page searches and the line cutter, against a
// byte-by-byte walk: every byte value, hits at every offset across the
// widths that the scans compare at once, and stretches that end just
// before a hit. Every case runs through each version of the scans that
// this processor can run: the plain one and the faster ones.
#include "boardscrape/pages/byte_scan.h"
#include "boardscrape/pages/line_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char link_ends[] = {'"', ' ', '\x7f', '\0'};

struct scan_version {
	const char *name;
	const char *(*find_nul)(const char *, const char *);
	const char *(*find_first_of)(const char *, const char *, const char (&)[4]);
	const char *(*find_folded_pair)(const char *, const char *, char, ptrdiff_t, char);
	bool (*cut_plain_chunk)(char *, bool, size_t, unsigned *, unsigned *);
};

const scan_version versions[] = {
	{"plain", plain_scan::find_nul, plain_scan::find_first_of<4>, plain_scan::find_folded_pair,
	 plain_scan::cut_plain_chunk},
#if defined(__SSE2__)
	{"sse2", sse2_scan::find_nul, sse2_scan::find_first_of<4>, sse2_scan::find_folded_pair,
	 sse2_scan::cut_plain_chunk},
#endif
};

size_t walk_folded(const std::string &bytes, size_t from, size_t end, char lower)
{
	for (size_t at = from; at < end; at++) {
		if (fold_lower(bytes[at]) == lower)
			return at;
	}
	return end;
}

TEST(ByteScan, FindsAByteInEitherCaseAtEveryOffset)
{
	const char sought[] = {'a', 'c', 'z', '<', ' ', '\0', '\x7f', '\x80', '\xe1', '@', '[', '`', '{'};
	for (char lower : sought) {
		// Every byte value once, so that every near miss is met
		// (an upper-case letter only for its own lower case).
		std::string all;
		for (int byte = 1; byte < 256; byte++)
			all += static_cast<char>(byte);
		for (size_t from = 0; from < 40; from++) {
			const char *found = find_folded(all.data() + from, all.data() + all.size(), lower);
			EXPECT_EQ(static_cast<size_t>(found - all.data()), walk_folded(all, from, all.size(), lower))
				<< "byte " << int(static_cast<unsigned char>(lower)) << " from " << from;
		}
		// One hit at each offset of a stretch, and the stretch cut
		// just before it.
		char other = lower == 'a' ? 'b' : 'a';
		for (size_t hit = 0; hit < 100; hit++) {
			std::string bytes(100, other);
			bytes[hit] = is_lower(lower) ? static_cast<char>(lower - 'a' + 'A') : lower;
			for (size_t end : {hit, hit + 1, bytes.size()}) {
				const char *found = find_folded(bytes.data(), bytes.data() + end, lower);
				EXPECT_EQ(static_cast<size_t>(found - bytes.data()), walk_folded(bytes, 0, end, lower))
					<< "hit " << hit << " end " << end;
			}
		}
	}
}

// Two bytes a fixed distance apart, each in either case: a place where
// only one of them stands is passed over, at every offset and distance.
TEST(ByteScan, FindsTwoBytesTogether)
{
	for (const scan_version &version : versions)
	for (ptrdiff_t apart : {-5, -1, 1, 3, 17}) {
		for (size_t hit = 5; hit < 80; hit++) {
			std::string bytes(120, 'x');
			bytes[hit] = 'C';
			bytes[hit + apart] = '<';
			// Lone halves before the pair: a 'c' without '<', a '<'
			// without 'c'.
			if (hit >= 30) {
				bytes[hit - 20] = 'c';
				bytes[hit - 25 + apart] = '<';
			}
			// Now and then a second pair after the first, and a lone
			// 'c' after both.
			if (hit % 3 == 0) {
				bytes[hit + 7] = 'c';
				bytes[hit + 7 + apart] = '<';
				bytes[hit + 9] = 'c';
			}
			const char *base = bytes.data() + 5;
			for (size_t end : {hit, hit + 1, hit + 8, size_t{100}}) {
				const char *found = version.find_folded_pair(base, bytes.data() + end, 'c', apart, '<');
				size_t expected = end;
				for (size_t at = 5; at < end && expected == end; at++) {
					if (fold_lower(bytes[at]) == 'c' && bytes[at + apart] == '<')
						expected = at;
				}
				EXPECT_EQ(static_cast<size_t>(found - bytes.data()), expected)
					<< version.name << " apart " << apart << " hit " << hit << " end " << end;
			}
		}
	}
}

// A NUL at every offset of stretches shorter and longer than one 16-byte
// compare, and none at all: the first one before the end, or the end.
TEST(ByteScan, FindsTheFirstNul)
{
	for (const scan_version &version : versions)
	for (size_t length = 0; length < 70; length++) {
		for (size_t nul = 0; nul <= length; nul++) {
			std::string bytes(length + 5, 'x');
			if (nul < length) {
				bytes[nul] = '\0';
				bytes[length - 1] = '\0';
			}
			bytes[length] = '\0'; // past the end: never found
			const char *found = version.find_nul(bytes.data(), bytes.data() + length);
			EXPECT_EQ(static_cast<size_t>(found - bytes.data()), nul) << version.name << " " << length << " " << nul;
		}
	}
}

// Line feeds, NULs and bytes 127 at awkward places: together, 64 apart,
// at the last byte; other bytes, 10 and 127 apart from them included,
// are passed over. Each search stops at its limit, and the scanner goes
// on rightly when asked again from within a stretch it has passed.
TEST(ByteScan, FindsEachLineByteInTurn)
{
	std::string bytes(300, 'x');
	const std::pair<size_t, char> placed[] = {{0, '\n'}, {1, '\0'}, {2, '\x7f'}, {15, '\n'}, {16, '\n'},
						  {63, '\0'}, {64, '\n'}, {127, '\x7f'}, {128, '\n'}, {200, '\n'},
						  {201, '\0'}, {299, '\n'}};
	for (const auto &byte : placed)
		bytes[byte.first] = byte.second;
	bytes[100] = '\x0b';
	bytes[101] = '\xff';
	bytes[102] = '\x8a';
	auto walk = [&](size_t from, size_t limit) {
		while (from < limit && bytes[from] != '\n' && bytes[from] != '\0' && bytes[from] != '\x7f')
			from++;
		return from;
	};
	for (size_t end : {0, 1, 64, 65, 128, 250, 300}) {
		for (size_t step : {1, 7, 63, 64, 65, 300}) {
			// Asked piece by piece, each piece `step` bytes at most, as
			// the cutter asks.
			std::vector<size_t> expected, found;
			line_scanner scanner = scan_lines(bytes.data(), end);
			for (size_t from = 0; from < end;) {
				size_t limit = end - from < step ? end : from + step;
				size_t at = next_line_byte(scanner, from, limit);
				EXPECT_EQ(at, walk(from, limit)) << "end " << end << " step " << step << " from " << from;
				from = at < limit ? at + 1 : limit;
			}
		}
	}
	// Asked for from a place far ahead, the scan goes on from there; asked
	// again from a place it passed, it finds what lies there.
	line_scanner scanner = scan_lines(bytes.data(), bytes.size());
	EXPECT_EQ(next_line_byte(scanner, 0, 300), 0u);
	EXPECT_EQ(next_line_byte(scanner, 129, 300), 200u);
	EXPECT_EQ(next_line_byte(scanner, 202, 300), 299u);
	EXPECT_EQ(next_line_byte(scanner, 129, 150), 150u);
	EXPECT_EQ(next_line_byte(scanner, 129, 300), 200u);
	EXPECT_EQ(next_line_byte(scanner, 20, 300), 63u);
	EXPECT_EQ(next_line_byte(scanner, 300, 300), 300u);
}

// The first of a few bytes, at every offset and with the stretch cut
// before it; bytes next to them are passed over.
TEST(ByteScan, FindsTheFirstOfAFewBytes)
{
	for (const scan_version &version : versions)
	for (char end_byte : link_ends) {
		for (size_t hit = 0; hit < 70; hit++) {
			std::string bytes(80, '!'); // '"' less one
			bytes[hit] = end_byte;
			for (size_t end : {hit, hit + 1, size_t{80}}) {
				const char *found = version.find_first_of(bytes.data(), bytes.data() + end, link_ends);
				EXPECT_EQ(static_cast<size_t>(found - bytes.data()), hit < end ? hit : end)
					<< version.name << " " << int(end_byte) << " " << hit << " " << end;
			}
		}
	}
}

// A chunk of 64 bytes is cut when it holds only plain lines: each case
// once with the bytes placed at every offset, through every version, with
// what the plain walk of the rule gives.
TEST(ByteScan, CutsOnlyPlainChunks)
{
	struct {
		const char *what;
		std::string placed; // put at the offset
		bool carriage_before;
		bool plain;
	} cases[] = {
		{"a line feed", "\n", false, true},
		{"two line feeds", "\n\n", false, true},
		{"a carriage return apart from a line feed", "\rx\n", false, true},
		{"a carriage return before a line feed", "\r\n", false, false},
		{"a NUL", std::string(1, '\0'), false, false},
		{"a byte 127", "\x7f", false, false},
		{"no line byte, a carriage return before", "x", true, true},
	};
	for (const scan_version &version : versions) {
		for (const auto &c : cases) {
			for (size_t offset = 0; offset + c.placed.size() <= 64; offset++) {
				std::string chunk(64, 'a');
				chunk.replace(offset, c.placed.size(), c.placed);
				std::string cut = chunk;
				unsigned first = 99, last = 99;
				int plain = version.cut_plain_chunk(&cut[0], c.carriage_before, 64, &first, &last);
				std::string expected = chunk;
				size_t feed = chunk.find('\n');
				for (char &byte : expected)
					byte = plain && byte == '\n' ? '\0' : byte;
				EXPECT_EQ(plain, c.plain) << version.name << " " << c.what << " at " << offset;
				EXPECT_EQ(cut, plain ? expected : chunk) << version.name << " " << c.what << " at " << offset;
				if (plain) {
					EXPECT_EQ(first, feed == std::string::npos ? 64u : feed);
					EXPECT_EQ(last, feed == std::string::npos ? 64u : chunk.rfind('\n'));
				}
			}
		}
		// A carriage return just before the chunk, and its first line
		// feed at its first byte; a first line feed past the limit.
		std::string chunk(64, 'a');
		chunk[0] = '\n';
		unsigned first, last;
		EXPECT_EQ(version.cut_plain_chunk(&chunk[0], true, 64, &first, &last), 0) << version.name;
		chunk[0] = 'a';
		chunk[40] = '\n';
		EXPECT_EQ(version.cut_plain_chunk(&chunk[0], false, 40, &first, &last), 0) << version.name;
		EXPECT_EQ(version.cut_plain_chunk(&chunk[0], false, 41, &first, &last), 1) << version.name;
		EXPECT_EQ(chunk[40], '\0') << version.name;
	}
}

} // namespace
