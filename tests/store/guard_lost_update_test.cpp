// No lost update: a save does not replace a data file that another copy of
// the program (here a child process) saved since this one loaded it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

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

// A book kept behind a link: "ReZodiz.dat" here leads to the book of the
// folder "target", where another copy of the program may be started too.
class linked_book : public guard_test {
 protected:
  void SetUp() override {
    guard_test::SetUp();
    ASSERT_EQ(::mkdir("target", 0700), 0);
    ASSERT_EQ(std::rename(data_file_name, "target/ReZodiz.dat"), 0);
    ASSERT_EQ(::symlink("target/ReZodiz.dat", data_file_name), 0);
    derive_key("old");
    ASSERT_EQ(load_data(), 1);
    append_entry("mine", "id", "pw");
  }
  void TearDown() override {
    set_data_file_step_hook({});
    guard_test::TearDown();
  }
  // Saves, running meddle once the checks before the replace have passed.
  void save_with(std::function<void()> meddle) {
    set_data_file_step_hook([meddle](data_file_step step) {
      if (step == data_file_step::checked) meddle();
    });
    save_data();
    set_data_file_step_hook({});
  }
  // The targets of the entries a book holds under "old".
  static std::vector<std::string> targets_in(const char* path) {
    derive_key("old");
    const auto plain = decrypt_file_body(read_bytes(path));
    std::vector<std::string> targets;
    for (std::size_t at = 0; plain && at + entry_bytes <= plain->size(); at += entry_bytes)
      targets.emplace_back(reinterpret_cast<const char*>(plain->data() + at));
    return targets;
  }
  const std::vector<std::string> mine{"target-0", "target-1", "target-2", "mine"};
};

TEST_F(linked_book, AnotherCopyInTheTargetFolderCannotSaveBetweenTheCheckAndTheReplace) {
  int other_copy = -1;
  save_with([&] {
    other_copy = child_exit_code([this] {
      if (::chdir("target") != 0) return 9;
      set_data_file_step_hook({});
      messages.clear();
      entry_count = 0;
      derive_key("old");
      const int loaded = load_data();
      append_entry("theirs", "id", "pw");
      save_data();
      if (loaded != 0 || !last_load_found_busy()) return 1;
      return messages == bare(msg_cannot_open) ? 0 : 2;
    });
  });
  EXPECT_EQ(other_copy, 0) << "the other copy finds the book busy and saves nothing";
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(targets_in("target/ReZodiz.dat"), mine);
}

TEST_F(linked_book, ALinkPointedElsewhereAfterTheCheckDoesNotRedirectTheReplace) {
  ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
  write_bytes("elsewhere/ReZodiz.dat", old_file);
  save_with([] {
    ASSERT_EQ(::unlink(data_file_name), 0);
    ASSERT_EQ(::symlink("elsewhere/ReZodiz.dat", data_file_name), 0);
  });
  EXPECT_EQ(read_bytes("elsewhere/ReZodiz.dat"), old_file) << "never checked, never replaced";
  EXPECT_EQ(targets_in("target/ReZodiz.dat"), mine) << "the book checked takes the save";
}

TEST_F(linked_book, LoadingAndSavingTakeTheLockOfTheTargetFolder) {
  const int other_copy = ::open("target", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(other_copy, LOCK_EX), 0);
  messages.clear();
  save_data();
  EXPECT_EQ(messages, bare(msg_cannot_open));
  entry_count = 0;
  EXPECT_EQ(load_data(), 0);
  EXPECT_TRUE(last_load_found_busy());
  ::close(other_copy);
  EXPECT_EQ(load_data(), 1);
}

}  // namespace
}  // namespace velkora
