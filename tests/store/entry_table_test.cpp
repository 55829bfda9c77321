#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace velkora {
namespace {

using test::fill_table;

class EntryTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(entry_table, 0, sizeof entry_table);
    entry_count = 0;
  }
};

struct store_case {
  const char* name;
  std::string text;
  std::string kept;
};

TEST_F(EntryTable, StoreFieldKeepsAtMostFortyBytesAndZeroFillsTheRest) {
  const std::string forty(40, 'x');
  // 39 bytes and the lead byte of a double-byte character: the cut splits it.
  const std::string split = std::string(39, 'a') + "\x83p";
  const std::vector<store_case> cases = {
      {"empty", "", ""},
      {"short", "abc", "abc"},
      {"forty", forty, forty},
      {"forty-one", forty + "y", forty},
      {"long", std::string(200, 'z'), std::string(40, 'z')},
      {"split double-byte", split, std::string(39, 'a') + "\x83"},
  };
  for (const auto& c : cases) {
    char field[field_bytes];
    std::memset(field, '#', sizeof field);
    store_field(field, c.text);
    EXPECT_EQ(field_text(field), c.kept) << c.name;
    for (std::size_t i = c.kept.size(); i < field_bytes; ++i) EXPECT_EQ(field[i], '\0') << c.name << " byte " << i;
  }
}

struct find_case {
  const char* name;
  entry_row row;
  int index;
  int found;
};

TEST_F(EntryTable, FindEntryPrefersTheIndexGivenAndComparesWholeTexts) {
  for (const entry_row& r : std::vector<entry_row>{{"a", "b", "c"}, {"x", "y", "z"}, {"a", "b", "c"}, {"a", "b", "cd"}})
    append_entry(r.target, r.id, r.passwd);
  const find_case cases[] = {
      {"at the index", {"x", "y", "z"}, 1, 1},
      {"moved", {"x", "y", "z"}, 3, 1},
      {"twice, the one at the index", {"a", "b", "c"}, 2, 2},
      {"twice, elsewhere: the first", {"a", "b", "c"}, 1, 0},
      {"a longer text is another", {"a", "b", "cd"}, 0, 3},
      {"a prefix is another", {"a", "b", ""}, 0, -1},
      {"gone", {"q", "r", "s"}, 0, -1},
      {"index past the end", {"x", "y", "z"}, 9, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(find_entry(c.row, c.index), c.found) << c.name;
}

TEST_F(EntryTable, FieldWithoutNulIsCutAtByteForty) {
  char field[field_bytes];
  std::memset(field, 'A', sizeof field);
  EXPECT_EQ(field_text(field), std::string(40, 'A'));
}

TEST_F(EntryTable, AppendIsRefusedAtCapacityAndChangesNothing) {
  fill_table(99);
  EXPECT_TRUE(append_entry("t", "i", "p"));
  ASSERT_EQ(entry_count, 100);
  const auto before = test::image_copy();
  const entry spare = entry_table[99];
  EXPECT_FALSE(append_entry("u", "v", "w"));
  EXPECT_EQ(entry_count, 100);
  EXPECT_EQ(test::image_copy(), before);
  EXPECT_EQ(std::memcmp(&entry_table[99], &spare, sizeof spare), 0);
}

TEST_F(EntryTable, ReplaceStoresIntoTheGivenEntryOnly) {
  fill_table(3);
  replace_entry(1, "T", "I", "P");
  EXPECT_EQ(field_text(entry_table[1].target), "T");
  EXPECT_EQ(field_text(entry_table[1].passwd), "P");
  EXPECT_EQ(field_text(entry_table[0].target), "target-0");
  EXPECT_EQ(field_text(entry_table[2].target), "target-2");
}

struct remove_case {
  const char* name;
  int count, index;
  std::vector<std::string> targets_after;  // entries 0..count-1 of the old count
};

TEST_F(EntryTable, RemoveShiftsLaterEntriesDownAndLeavesTheLastSlot) {
  const std::vector<remove_case> cases = {
      {"first of three", 3, 0, {"target-1", "target-2", "target-2"}},
      {"middle of three", 3, 1, {"target-0", "target-2", "target-2"}},
      {"last of three moves nothing", 3, 2, {"target-0", "target-1", "target-2"}},
      {"only entry", 1, 0, {"target-0"}},
  };
  for (const auto& c : cases) {
    fill_table(c.count);
    remove_entry(c.index);
    EXPECT_EQ(entry_count, c.count - 1) << c.name;
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(field_text(entry_table[i].target), c.targets_after[i]) << c.name << " slot " << i;
  }
}

TEST_F(EntryTable, RemoveCopiesFieldsAsStringsKeepingOldBytesAfterTheNul) {
  append_entry(std::string(30, 'L'), "a", "b");
  append_entry("short", "c", "d");
  remove_entry(0);
  EXPECT_EQ(field_text(entry_table[0].target), "short");
  EXPECT_EQ(std::string(entry_table[0].target + 6, 24), std::string(24, 'L'));
}

TEST_F(EntryTable, RemoveCutsAFieldWithoutNulAtFortyAndStaysInsideIt) {
  // Entry 1 as a damaged file could hold it: target and id without NUL.
  std::uint8_t image[2 * entry_bytes] = {};
  std::memset(image + entry_bytes, 'T', field_bytes);
  std::memset(image + entry_bytes + field_bytes, 'I', field_bytes);
  std::memcpy(image + entry_bytes + 2 * field_bytes, "p", 2);
  ASSERT_TRUE(put_image(image, sizeof image));
  remove_entry(0);
  EXPECT_EQ(field_text(entry_table[0].target), std::string(40, 'T'));
  EXPECT_EQ(entry_table[0].target[40], '\0');
  EXPECT_EQ(field_text(entry_table[0].id), std::string(40, 'I'));
  EXPECT_EQ(entry_table[0].id[40], '\0');
  EXPECT_EQ(field_text(entry_table[0].passwd), "p");
}

TEST_F(EntryTable, ReplaceAllStoresRowsInOrderUpToCapacity) {
  fill_table(5);
  std::vector<entry_row> rows(2, entry_row{"t", "i", "p"});
  rows[1].target = std::string(45, 'q');
  replace_all(rows);
  EXPECT_EQ(entry_count, 2);
  EXPECT_EQ(field_text(entry_table[1].target), std::string(40, 'q'));

  replace_all(std::vector<entry_row>(150, entry_row{"t", "i", "p"}));
  EXPECT_EQ(entry_count, 100);
  replace_all({});
  EXPECT_EQ(entry_count, 0);
}

TEST_F(EntryTable, ImageIsTheUsedEntriesByteForByte) {
  fill_table(2);
  const auto image = table_image();
  ASSERT_EQ(image.size(), 2u * entry_bytes);
  EXPECT_EQ(image.data(), reinterpret_cast<const std::uint8_t*>(entry_table));
}

struct image_case {
  const char* name;
  std::size_t n;
  bool accepted;
};

TEST_F(EntryTable, PutImageAcceptsOnlyWholeEntriesUpToCapacity) {
  static std::uint8_t source[table_bytes + entry_bytes];
  std::memset(source, 'S', sizeof source);
  const std::vector<image_case> cases = {
      {"empty", 0, true},        {"one entry", 123, true},
      {"full", 12300, true},     {"not whole entries", 124, false},
      {"one short", 122, false}, {"over capacity", 12423, false},
  };
  for (const auto& c : cases) {
    fill_table(3);
    const auto before = test::image_copy();
    EXPECT_EQ(put_image(source, c.n), c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(entry_count, static_cast<int>(c.n / entry_bytes)) << c.name;
      EXPECT_EQ(std::memcmp(entry_table, source, c.n), 0) << c.name;
    } else {
      EXPECT_EQ(test::image_copy(), before) << c.name;
    }
  }
}

}  // namespace
}  // namespace velkora
