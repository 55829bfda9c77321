// A data file this process did not load is kept as a backup before the
// first save replaces it; ordinary starts make no backup and say nothing.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <functional>

#include "guard_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

struct unloaded_start {
  const char* name;
  std::function<void()> start;  // leaves the file on disk not loaded
  std::vector<std::string> start_messages;
};

std::vector<unloaded_start> unloaded_starts() {
  return {
      {"no_load_at_all", [] {}, {}},
      {"wrong_pass_phrase",
       [] {
         derive_key("typo");
         ASSERT_EQ(load_data(), -1);
       },
       {}},
      {"rejected_then_zero_key",
       [] {
         derive_key("typo");
         ASSERT_EQ(load_data(), -1);
         clear_data_key();
       },
       {}},
      {"damaged_file",
       [] {
         auto f = read_bytes(data_file_name);
         f[0] = 'X';
         write_bytes(data_file_name, f);
         derive_key("old");
         ASSERT_EQ(load_data(), 0);
       },
       {compose_error(msg_damaged, "")}},
      {"locked_at_start",
       [] {
         derive_key("old");
         forget_store_state();  // the load found another opener holding the lock
       },
       {}},
  };
}

class unloaded_file : public guard_test, public ::testing::WithParamInterface<unloaded_start> {};

TEST_P(unloaded_file, FirstSaveKeepsItAsABackupAndSaysSoOnce) {
  GetParam().start();
  const bytes on_disk = read_bytes(data_file_name);
  EXPECT_EQ(messages, GetParam().start_messages);
  messages.clear();

  derive_key("new");
  append_entry("t", "i", "p");
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{kept_as + fixed_backup});
  EXPECT_EQ(dir_listing(), (std::set<std::string>{data_file_name, fixed_backup}));
  EXPECT_EQ(read_bytes(fixed_backup), on_disk);
#ifndef _WIN32  // no modes: a Windows file takes its folder's ACL
  EXPECT_EQ(file_mode(fixed_backup), 0600u);
#endif

  append_entry("t2", "i2", "p2");
  save_data();
  EXPECT_EQ(messages.size(), 1u) << "told once";
  EXPECT_EQ(dir_listing().size(), 2u) << "kept once";

  entry_count = 0;
  ASSERT_EQ(load_data(), 1) << "saved under the new key";
  EXPECT_EQ(entry_count, 2);
}

INSTANTIATE_TEST_SUITE_P(Starts, unloaded_file, ::testing::ValuesIn(unloaded_starts()),
                         [](const auto& info) { return std::string(info.param.name); });

struct ordinary_start {
  const char* name;
  bool file;                         // false: first start in an empty directory
  std::vector<const char*> phrases;  // typed in order, each followed by a load
};

class ordinary : public guard_test, public ::testing::WithParamInterface<ordinary_start> {};

TEST_P(ordinary, SavesMakeNoBackupAndSayNothing) {
  if (!GetParam().file) std::remove(data_file_name);
  for (const char* phrase : GetParam().phrases) {
    derive_key(phrase);
    (void)load_data();
  }
  for (int i = 0; i < 2; ++i) {
    append_entry("t", "i", "p");
    save_data();
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name});
}

INSTANTIATE_TEST_SUITE_P(Starts, ordinary,
                         ::testing::Values(ordinary_start{"first_start", false, {"any"}},
                                           ordinary_start{"first_start_empty_phrase", false, {""}},
                                           ordinary_start{"normal_start", true, {"old"}},
                                           ordinary_start{"wrong_then_right", true, {"typo", "typo", "old"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(guard_test, AnEarlierBackupIsNeverOverwritten) {
  write_bytes(fixed_backup, bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'});
  derive_key("new");
  save_data();
  const std::string next = "ReZodiz.dat.20251215-093001.bak";
  EXPECT_EQ(messages, std::vector<std::string>{kept_as + next});
  EXPECT_EQ(read_bytes(fixed_backup), (bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
  EXPECT_EQ(read_bytes(next), old_file);
}

TEST_F(guard_test, NoBackupPossibleRefusesTheSaveAndKeepsTheFile) {
  // Every name the guard would try is taken, by directories so nothing can
  // be written into them either.
  std::set<std::string> taken;
  for (int i = 0; i < 60; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "ReZodiz.dat.20251215-09%02d%02d.bak", 30 + i / 60, i % 60);
    ASSERT_TRUE(std::filesystem::create_directory(name));
    taken.insert(name);
  }
  derive_key("new");
  append_entry("t", "i", "p");
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{cannot_keep});
  EXPECT_EQ(read_bytes(data_file_name), old_file);
  EXPECT_EQ(entry_count, 1) << "the change stays in memory";
  taken.insert(data_file_name);
  EXPECT_EQ(dir_listing(), taken) << "no partial backup, no temporary";

  std::filesystem::remove(fixed_backup);
  messages.clear();
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{kept_as + fixed_backup}) << "a later save may keep it";
}

#ifndef _WIN32  // modes and symbolic links: POSIX only
TEST_F(guard_test, BackupIsOwnerOnlyWhateverTheUmask) {
  const mode_t old_mask = ::umask(0);
  derive_key("new");
  save_data();
  ::umask(old_mask);
  EXPECT_EQ(file_mode(fixed_backup), 0600u);
}

#endif

TEST_F(guard_test, ADirectoryInThePlaceOfTheFileHoldsNothingToKeep) {
  std::remove(data_file_name);
  std::filesystem::create_directory(data_file_name);
  save_data();
  EXPECT_EQ(messages, bare(msg_cannot_open)) << "the replace fails as before";
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name});
}

#ifndef _WIN32
TEST_F(guard_test, ABookBehindALinkIsKeptBesideItselfUnderItsOwnName) {
  ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
  ASSERT_EQ(std::rename(data_file_name, "elsewhere/book.dat"), 0);
  ASSERT_EQ(::symlink("elsewhere/book.dat", data_file_name), 0);
  derive_key("new");
  append_entry("t", "i", "p");
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{kept_as + "elsewhere/book.dat.20251215-093000.bak"});
  EXPECT_EQ(read_bytes("elsewhere/book.dat.20251215-093000.bak"), old_file);
  EXPECT_EQ(dir_listing(), std::set<std::string>({data_file_name, "elsewhere"})) << "nothing beside the link";
}
#endif

TEST_F(guard_test, WhatWasSeenBelongsToItsDirectory) {
  derive_key("old");
  ASSERT_EQ(load_data(), 1);
  ASSERT_EQ(last_load_status(), data_file_status::loaded);
  const auto here = std::filesystem::current_path();
  const auto other = here / "other";
  std::filesystem::create_directory(other);
  write_bytes((other / data_file_name).string(), old_file);
  std::filesystem::current_path(other);
  EXPECT_EQ(last_load_status(), data_file_status::unknown);
  EXPECT_FALSE(data_file_changed_on_disk());
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{kept_as + fixed_backup}) << "a file never loaded here";
  std::filesystem::current_path(here);
}

// The user renames the book's folder while the program runs: the book went
// with it, so what was seen there still counts, and a save does not replace
// what another copy wrote there meanwhile.
TEST_F(guard_test, WhatWasSeenFollowsItsFolderWhenTheUserRenamesIt) {
  struct renamed_case {
    const char* name;
    bool book_there;
    data_file_status status;
  };
  const renamed_case cases[] = {{"new book", false, data_file_status::absent},
                                {"loaded book", true, data_file_status::loaded}};
  const auto start = std::filesystem::current_path();
  for (const renamed_case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = start / c.name;
    std::filesystem::create_directory(folder);
    if (c.book_there) write_bytes((folder / data_file_name).string(), old_file);
    std::filesystem::current_path(folder);
    reset_store();
    derive_key("old");
    ASSERT_EQ(load_data(), c.book_there ? 1 : 0);
    std::error_code refused;
    std::filesystem::rename(folder, start / (std::string(c.name) + " renamed"), refused);
    if (refused) {
      std::filesystem::current_path(start);
      GTEST_SKIP() << "this system keeps the current folder from being renamed";
    }
    EXPECT_EQ(last_load_status(), c.status);

    bytes theirs = old_file;
    theirs.back() ^= 1;
    write_bytes(data_file_name, theirs);  // another copy's save
    EXPECT_TRUE(data_file_changed_on_disk());
    append_entry("mine", "id", "pw");
    messages.clear();
    save_data();
    EXPECT_EQ(messages, std::vector<std::string>{changed_by_other});
    EXPECT_EQ(read_bytes(data_file_name), theirs) << "their book stays";
    std::filesystem::current_path(start);
  }
}

}  // namespace
}  // namespace velkora
