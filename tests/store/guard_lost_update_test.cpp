// No lost update: a save does not replace a data file that another copy of
// the program (here a child process) saved since this one loaded it.
#include "fault_support.h"
#include "guard_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

class lost_update : public guard_test {
 protected:
  void SetUp() override {
    guard_test::SetUp();
    derive_key("old");
    ASSERT_EQ(load_data(), 1);
  }
};

TEST_F(lost_update, SaveAfterAnotherCopySavedIsRefusedAndTheChangeStaysInMemory) {
  ASSERT_EQ(child_exit_code([] {
              entry_count = 0;
              derive_key("old");
              if (load_data() != 1) return 1;
              append_entry("theirs", "id", "pw");
              save_data();
              return 0;
            }),
            0);
  const bytes theirs = read_bytes(data_file_name);
  ASSERT_NE(theirs, old_file);

  append_entry("mine", "id", "pw");
  for (int attempt = 0; attempt < 2; ++attempt) {
    messages.clear();
    save_data();
    EXPECT_EQ(messages, std::vector<std::string>{changed_by_other}) << attempt;
    EXPECT_EQ(read_bytes(data_file_name), theirs) << "their save survives";
  }
  EXPECT_EQ(entry_count, 4);
  EXPECT_EQ(field_text(entry_table[3].target), "mine");
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name}) << "no backup, no temporary";

  entry_count = 0;
  ASSERT_EQ(load_data(), 1) << "a new load sees their entries";
  EXPECT_EQ(field_text(entry_table[3].target), "theirs");
  append_entry("mine", "id", "pw");
  messages.clear();
  save_data();
  EXPECT_TRUE(messages.empty()) << "after loading it again, saving works";
}

TEST_F(lost_update, BothCopiesSavingInTurnWithoutAnotherSaveBetweenWork) {
  append_entry("mine", "id", "pw");
  save_data();
  ASSERT_TRUE(messages.empty());
  ASSERT_EQ(child_exit_code([] {
              entry_count = 0;
              derive_key("old");
              if (load_data() != 1 || entry_count != 4) return 1;
              return 0;
            }),
            0)
      << "the other copy loads what this one saved";
}

TEST_F(lost_update, AFileCreatedByAnotherCopyAfterAnEmptyStartIsNotReplaced) {
  std::remove(data_file_name);
  derive_key("mine");
  ASSERT_EQ(load_data(), 0);
  write_bytes(data_file_name, old_file);  // the other copy's first save
  append_entry("mine", "id", "pw");
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{changed_by_other});
  EXPECT_EQ(read_bytes(data_file_name), old_file);
}

}  // namespace
}  // namespace velkora
