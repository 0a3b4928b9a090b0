// The sort of a named list by name.
#include "common/memory/list_sort.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

struct named_node {
	named_node *next;
	const char *name;
};

// Byte order with unsigned bytes and a prefix first, whatever order the
// list came in; the last entry is known afterwards and ends the list.
TEST(ListSort, LinksTheEntriesAnewInByteOrderOfNames)
{
	named_node nodes[] = {{nullptr, "IC9"}, {nullptr, "\xE9t\xE9"}, {nullptr, "IC10"},
			      {nullptr, "EC9"}, {nullptr, "IC1"}};
	for (size_t i = 0; i + 1 < std::size(nodes); i++)
		nodes[i].next = &nodes[i + 1];
	named_node *last = nullptr;
	std::string order;
	for (named_node *n = sort_list_by_name(&nodes[0], &last); n != nullptr; n = n->next)
		order += std::string(n->name) + ",";
	EXPECT_EQ(order, "EC9,IC1,IC10,IC9,\xE9t\xE9,");
	EXPECT_EQ(last, &nodes[1]);

	named_node alone{nullptr, "x"};
	EXPECT_EQ(sort_list_by_name(&alone, &last), &alone);
	EXPECT_EQ(last, &alone);
	named_node *none = nullptr;
	EXPECT_EQ(sort_list_by_name(none, &last), nullptr);
	EXPECT_EQ(last, nullptr);
}

} // namespace
