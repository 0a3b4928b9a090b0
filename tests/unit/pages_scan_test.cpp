// The byte scans under the page searches and the line cutter, against a
// byte-by-byte walk: every byte value, hits at every offset across the
// widths that the scans compare at once, and stretches that end just
// before a hit.
#include "boardscrape/pages/byte_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
			const char *base = bytes.data() + 5;
			for (size_t end : {hit, hit + 1, size_t{100}}) {
				const char *found = find_folded_pair(base, bytes.data() + end, 'c', apart, '<');
				size_t expected = end;
				for (size_t at = 5; at < end; at++) {
					if (fold_lower(bytes[at]) == 'c' && bytes[at + apart] == '<') {
						expected = at;
						break;
					}
				}
				EXPECT_EQ(static_cast<size_t>(found - bytes.data()), expected)
					<< "apart " << apart << " hit " << hit << " end " << end;
			}
		}
	}
}

TEST(ByteScan, FindsEachLineFeedInTurn)
{
	// Feeds at awkward places: together, 64 apart, at the last byte.
	std::string bytes(300, 'x');
	for (size_t at : {0, 1, 2, 15, 16, 63, 64, 127, 128, 200, 201, 299})
		bytes[at] = '\n';
	for (size_t end : {0, 1, 64, 65, 128, 250, 300}) {
		std::vector<size_t> expected, found;
		for (size_t at = 0; at < end; at++) {
			if (bytes[at] == '\n')
				expected.push_back(at);
		}
		feed_scanner scanner = scan_feeds(bytes.data(), end);
		for (size_t from = 0;;) {
			size_t feed = next_feed(scanner, from);
			if (feed == end)
				break;
			found.push_back(feed);
			from = feed + 1;
		}
		EXPECT_EQ(found, expected) << "end " << end;
	}
	// Asked for from a place far ahead, the scan goes on from there.
	feed_scanner scanner = scan_feeds(bytes.data(), bytes.size());
	EXPECT_EQ(next_feed(scanner, 0), 0u);
	EXPECT_EQ(next_feed(scanner, 129), 200u);
	EXPECT_EQ(next_feed(scanner, 202), 299u);
}

} // namespace
