// The block store that entries and names are carved from.
#include "common/memory/block_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records of every size, small ones sharing blocks and large ones on
// blocks of their own, stay whole and aligned while the store grows past
// many blocks; a released store starts afresh.
TEST(BlockStore, KeepsEveryRecordWholeAcrossBlocks)
{
	const size_t sizes[] = {0, 1, 7, 16, 100, 4096, 40000, 300000};
	block_store store{};
	for (int round = 0; round < 2; round++) {
		std::vector<std::pair<char *, std::string>> kept;
		for (int i = 0; i < 400; i++) {
			size_t size = sizes[i % (sizeof sizes / sizeof *sizes)];
			std::string text(size, static_cast<char>('a' + i % 26));
			char *copy = store_text(&store, text);
			EXPECT_EQ(reinterpret_cast<uintptr_t>(copy) % alignof(std::max_align_t), 0u);
			kept.emplace_back(copy, text);
			unsigned char *zeroes = static_cast<unsigned char *>(store_bytes(&store, 24));
			EXPECT_EQ(std::count(zeroes, zeroes + 24, 0), 24);
			memset(zeroes, 0xff, 24);
		}
		for (const auto &record : kept)
			EXPECT_EQ(std::string(record.first), record.second);
		release_store(&store);
		EXPECT_EQ(store.blocks, nullptr);
	}
}

} // namespace
