#include "common/memory/block_store.h"

#include "common/memory/alloc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

struct store_block {
	store_block *older;
};

namespace {

constexpr size_t first_block_size = 256 * 1024;
constexpr size_t largest_block_size = 8 * 1024 * 1024;
// Blocks of this size or more are asked for on large memory pages.
constexpr size_t large_block = 2 * 1024 * 1024;
constexpr size_t alignment = alignof(std::max_align_t);
// The block's header, rounded up so that what follows it is aligned.
constexpr size_t header_size = (sizeof(store_block) + alignment - 1) / alignment * alignment;
// A request larger than this gets a block of its own, so that a large
// one never wastes most of a shared block.
constexpr size_t largest_shared = first_block_size / 8;

char *new_block(block_store *store, size_t size)
{
	char *bytes = static_cast<char *>(size >= large_block ? alloc_large_or_exit(size) : alloc_or_exit(size));
	store_block *block = reinterpret_cast<store_block *>(bytes);
	block->older = store->blocks;
	store->blocks = block;
	return bytes + header_size;
}

} // namespace

void *store_bytes(block_store *store, size_t size)
{
	if (size > SIZE_MAX / 2) {
		// No memory holds this much: alloc_or_exit says so and ends
		// the program, as for any memory that cannot be had.
		return alloc_or_exit(size);
	}
	size_t rounded = (size + alignment - 1) / alignment * alignment;
	if (rounded > largest_shared) {
		// Its own block, behind the newest so that the free room of the
		// shared one stays in use.
		char *bytes = static_cast<char *>(alloc_or_exit(header_size + rounded));
		store_block *block = reinterpret_cast<store_block *>(bytes);
		if (store->blocks != nullptr) {
			block->older = store->blocks->older;
			store->blocks->older = block;
		} else {
			block->older = nullptr;
			store->blocks = block;
		}
		return bytes + header_size;
	}
	if (rounded > store->left) {
		size_t size = store->last_block == 0 ? first_block_size
			      : store->last_block < largest_block_size ? store->last_block * 2
								      : largest_block_size;
		store->next = new_block(store, size);
		store->left = size - header_size;
		store->last_block = size;
	}
	void *taken = store->next;
	store->next += rounded;
	store->left -= rounded;
	return taken;
}

char *store_text(block_store *store, std::string_view text)
{
	char *copy = static_cast<char *>(store_bytes(store, text.size() + 1));
	if (!text.empty())
		memcpy(copy, text.data(), text.size());
	return copy;
}

void release_store(block_store *store)
{
	while (store->blocks != nullptr) {
		store_block *older = store->blocks->older;
		free(store->blocks);
		store->blocks = older;
	}
	*store = block_store{};
}
