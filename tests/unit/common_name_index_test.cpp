// The index of names beside a named list.
#include "common/memory/name_index.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Indexes `entry` under `name`, which the index does not yet hold, as a
// list does: the place of the name, then the name put there.
void add_name(name_index *index, std::string_view name, void *entry)
{
	index_name(index, place_of_name(index, key_of(name)), name, entry);
}

struct held_index {
	name_index index{};
	held_index() = default;
	held_index(const held_index &) = delete;
	held_index &operator=(const held_index &) = delete;
	~held_index() { clear_name_index(&index); }
};

// Names are told apart by every byte and by their length: an empty name,
// a name and its prefixes, names that differ in case or hold a NUL byte.
TEST(NameIndex, FindsExactlyTheNameGiven)
{
	const std::string names[] = {"", "IC", "IC5", "IC513", "ic513", std::string("IC\0" "5", 4)};
	int entries[6];
	held_index held;
	name_index *index = &held.index;
	EXPECT_EQ(find_name(index, "IC"), nullptr);
	for (int i = 0; i < 6; i++)
		add_name(index, names[i], &entries[i]);
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(find_name(index, names[i]), &entries[i]) << i;
	EXPECT_EQ(find_name(index, "IC51"), nullptr);
	EXPECT_EQ(find_name(index, std::string("IC\0", 3)), nullptr);
}

// Names that extend a short one, on the short name's own probe path. The
// names of a board extend each other ("IC5", "IC51", "IC513"), and a slot
// whose hash is that of the short name stops its look-up until the name
// itself has been compared, length first: a longer name that begins with
// the short one must never answer for it.
//
// The extensions are first put in as the index places names, then on the
// short name's own path, as names whose hash equals the short name's
// would lie (put at the short name's place, they carry its hash). Either
// way the short name is missing until it is added, and then gives its
// own entry; every extension still gives its own.
TEST(NameIndex, ShortNameAmongItsExtensions)
{
	const std::string short_name = "IC5";
	std::vector<std::string> extensions;
	for (int i = 0; i < 200; i++)
		extensions.push_back(short_name + std::to_string(i) + std::string(static_cast<size_t>(i % 3), '\0'));
	extensions.push_back(short_name + std::string(1, '\0'));

	struct placing {
		const char *name;
		bool on_short_path;
	};
	for (const placing &how : {placing{"by their own hash", false}, placing{"on the short name's path", true}}) {
		SCOPED_TRACE(how.name);
		held_index held;
		name_index *index = &held.index;
		int short_entry = 0;
		for (size_t i = 0; i < extensions.size(); i++) {
			const std::string &name = extensions[i];
			name_place place = place_of_name(index, key_of(how.on_short_path ? short_name : name));
			ASSERT_EQ(entry_at(place), nullptr) << i;
			index_name(index, place, name, &extensions[i]);
			ASSERT_EQ(find_name(index, short_name), nullptr) << i;
		}
		EXPECT_EQ(entry_at(place_of_name(index, key_of(short_name))), nullptr);
		add_name(index, short_name, &short_entry);
		EXPECT_EQ(find_name(index, short_name), &short_entry);
		EXPECT_EQ(entry_at(place_of_name(index, key_of(short_name))), &short_entry);
		if (!how.on_short_path) {
			for (size_t i = 0; i < extensions.size(); i++)
				EXPECT_EQ(find_name(index, extensions[i]), &extensions[i]) << i;
		}
	}
}

// `count` names: `prefix` followed by 0, 1, 2 and so on.
std::vector<std::string> numbered_names(const char *prefix, int count)
{
	std::vector<std::string> names;
	for (int i = 0; i < count; i++)
		names.push_back(prefix + std::to_string(i));
	return names;
}

// The one probe of an insert: the place of a missing name is empty and
// takes the entry; the place of an indexed name gives its entry, also
// after growths that came in between.
TEST(NameIndex, PlacesANameWithOneProbe)
{
	std::vector<std::string> names = numbered_names("IC", 500);
	held_index held;
	name_index *index = &held.index;
	for (size_t i = 0; i < names.size(); i++) {
		name_place place = place_of_name(index, key_of(names[i]));
		ASSERT_EQ(entry_at(place), nullptr) << i;
		index_name(index, place, names[i], &names[i]);
		EXPECT_EQ(entry_at(place_of_name(index, key_of(names[i]))), &names[i]) << i;
		EXPECT_EQ(entry_at(place_of_name(index, key_of(names[i / 2]))), &names[i / 2]) << i;
	}
	EXPECT_EQ(index->taken_count, names.size());
}

// Through several growths of the slots, every name added so far stays
// found, with its own entry, and a name not held is not found: its probe
// meets an empty slot at every size of the index.
TEST(NameIndex, KeepsEveryNameAsItGrows)
{
	std::vector<std::string> names = numbered_names("name", 3000);
	held_index held;
	name_index *index = &held.index;
	size_t slots = 0;
	for (size_t i = 0; i < names.size(); i++) {
		add_name(index, names[i], &names[i]);
		if (index->slot_count == slots)
			continue;
		// The index has just grown: everything held is still there.
		slots = index->slot_count;
		for (size_t j = 0; j <= i; j++)
			ASSERT_EQ(find_name(index, names[j]), &names[j]) << j << " of " << i + 1;
		EXPECT_EQ(find_name(index, "absent"), nullptr) << i + 1;
	}
	for (size_t i = 0; i < names.size(); i++)
		EXPECT_EQ(find_name(index, names[i]), &names[i]) << i;
	EXPECT_EQ(find_name(index, "name3000"), nullptr);
}

} // namespace
