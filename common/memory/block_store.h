// Memory for the many small records of a list that lives for the whole
// run (entries and their texts): carved from large blocks, so that each
// costs no call to the allocator and neighbours lie together. Each shared
// block is twice the size of the one before, up to some megabytes, so
// that a small list takes little memory and a large one few blocks. The blocks
// come from alloc_or_exit, so that exhausted memory still ends the
// program with "Out of memory!".
#pragma once
#include <cstddef>
#include <string_view>

struct store_block;

// Zero-filled means empty.
struct block_store {
	store_block *blocks; // the newest first
	char *next;          // the first free byte of the newest block
	size_t left;         // free bytes from next on
	size_t last_block;   // the size of the newest shared block, 0 before the first
};

// `size` zero bytes, aligned for any object. Never null.
void *store_bytes(block_store *store, size_t size);

// A NUL-ended copy of `text`. Never null.
char *store_text(block_store *store, std::string_view text);

// Gives every block back and leaves the store empty; whatever was taken
// from it is gone. The owner of the store (common/memory/named_list.h) calls it
// when the store goes away.
void release_store(block_store *store);
