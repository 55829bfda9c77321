// Saving keeps what the user made of the data file (a link, a read-only
// file, a directory that takes no new files), clean-up touches only our own
// leftovers, and an existing book is never read as an empty one.
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include "fault_support.h"
#include "guard_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Loads the book under "old", adds an entry and saves: what the user does.
void edit_and_save() {
  derive_key("old");
  ASSERT_EQ(load_data(), 1);
  append_entry("new", "entry", "saved");
  save_data();
}

// The table the file named holds under "old", as a fresh process loads it.
int entries_in(const char* name) {
  const bytes b = read_bytes(name);
  if (b.size() < 36) return -1;
  derive_key("old");
  const auto plain = decrypt_file_body(b);
  return plain ? static_cast<int>(plain->size() / entry_bytes) : -1;
}

struct file_arrangement {
  const char* name;
  std::function<void()> arrange;  // from a 3-entry book under "old"
  std::function<int()> dir_sync;  // the directory fsync's stand-in, or empty
  const char* written;            // the file that must hold the saved table
  int entries_after;              // in `written`
  bool reported;                  // kind 2 shown
};

std::vector<file_arrangement> arrangements() {
  return {
      {"link_into_another_directory",
       [] {
         ASSERT_EQ(::mkdir("elsewhere", 0700), 0);
         ASSERT_EQ(::rename(data_file_name, "elsewhere/book.dat"), 0);
         ASSERT_EQ(::symlink("elsewhere/book.dat", data_file_name), 0);
       },
       {},
       "elsewhere/book.dat",
       4,
       false},
      {"link_in_the_same_directory",
       [] {
         ASSERT_EQ(::rename(data_file_name, "book.dat"), 0);
         ASSERT_EQ(::symlink("./book.dat", data_file_name), 0);
       },
       {},
       "book.dat",
       4,
       false},
      {"read_only_file", [] { ASSERT_EQ(::chmod(data_file_name, 0400), 0); }, {}, data_file_name, 3, true},
      {"directory_sync_not_supported", [] {}, [] { return errno = EINVAL, -1; }, data_file_name, 4, false},
      {"directory_sync_fails", [] {}, [] { return errno = EIO, -1; }, data_file_name, 4, true},
  };
}

class save_arrangement : public guard_test, public ::testing::WithParamInterface<file_arrangement> {
 protected:
  void TearDown() override {
    set_dir_sync_stand_in({});
    guard_test::TearDown();
  }
};

TEST_P(save_arrangement, SavesWhereTheUserKeepsTheBook) {
  GetParam().arrange();
  if (GetParam().dir_sync) set_dir_sync_stand_in([](int) { return GetParam().dir_sync(); });
  edit_and_save();
  EXPECT_EQ(messages, GetParam().reported ? bare(msg_cannot_open) : std::vector<std::string>{});
  EXPECT_EQ(entries_in(GetParam().written), GetParam().entries_after);
  struct stat st {};
  ASSERT_EQ(::lstat(data_file_name, &st), 0);
  const bool was_link = std::string(GetParam().name).starts_with("link");
  EXPECT_EQ(S_ISLNK(st.st_mode), was_link) << "the link stays a link";
  entry_count = 0;
  EXPECT_EQ(load_data(), 1) << "the next start reads what was saved";
  EXPECT_EQ(entry_count, GetParam().entries_after);
}

INSTANTIATE_TEST_SUITE_P(Files, save_arrangement, ::testing::ValuesIn(arrangements()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(guard_test, ABackupIsKeptWhereTheDirectoryCannotBeSynced) {
  set_dir_sync_stand_in([](int) { return errno = ENOTSUP, -1; });
  derive_key("new");
  append_entry("t", "i", "p");
  save_data();
  set_dir_sync_stand_in({});
  EXPECT_EQ(messages, std::vector<std::string>{kept_as + fixed_backup});
  EXPECT_EQ(read_bytes(fixed_backup), old_file);
}

TEST_F(guard_test, ALinkToAMissingBookIsReportedAndGetsNoNewBook) {
  ASSERT_EQ(::rename(data_file_name, "book.dat"), 0);
  ASSERT_EQ(::mkdir("not-synced", 0700), 0);
  ASSERT_EQ(::symlink("not-synced/book.dat", data_file_name), 0);
  derive_key("old");
  EXPECT_EQ(load_data(), 0);
  EXPECT_EQ(messages, std::vector<std::string>{compose_error(msg_cannot_open, data_file_name)});
  EXPECT_EQ(last_load_status(), data_file_status::not_loaded);
  messages.clear();
  append_entry("t", "i", "p");
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{cp932(
                          "データファイルのリンク先にファイルがないため、保存しませんでした。リンク先のフォルダを確認"
                          "してください。変更はこの画面にだけ残っています（CSV出力で書き出せます）。")});
  EXPECT_FALSE(std::filesystem::exists("not-synced/book.dat")) << "no new book behind the link";
}

TEST_F(guard_test, ABookThatWasNotLoadedAndMayNotBeReplacedGetsNoBackup) {
  ASSERT_EQ(::chmod(data_file_name, 0400), 0);
  derive_key("new");
  append_entry("t", "i", "p");
  save_data();
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name}) << "no backup";
  EXPECT_EQ(read_bytes(data_file_name), old_file);
}

// A FIFO named as the data file has no book to give and must not hang the
// program: loading reports it as unreadable, without trying the phrase, and
// a save replaces nothing. The child's alarm turns a wait into a failure.
TEST_F(guard_test, AFifoInThePlaceOfTheBookIsNeitherWaitedForNorReplaced) {
  std::remove(data_file_name);
  ASSERT_EQ(::mkfifo(data_file_name, 0600), 0);
  const int code = child_exit_code([this] {
    ::alarm(10);
    derive_key("old");
    if (load_data() != 0 || data_key_confirmed()) return 1;
    if (messages != std::vector<std::string>{compose_error(msg_cannot_open, data_file_name)}) return 2;
    messages.clear();
    derive_key("new");  // as a pass phrase change does
    append_entry("t", "i", "p");
    save_data();
    return messages == bare(msg_cannot_open) ? 0 : 3;
  });
  EXPECT_EQ(code, 0) << "-1: still waiting when the alarm rang";
  struct stat st {};
  ASSERT_EQ(::lstat(data_file_name, &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name});
}

TEST_F(guard_test, CleanUpRemovesOnlyOurOwnOldLeftovers) {
  const std::string ours = std::string(".") + data_file_name + ".velkora-saving-k3x9q0zz";
  for (const std::string& name : {ours, std::string(".ReZodiz.dat.backup"), std::string(".ReZodiz.dat.old-01")}) {
    write_bytes(name, {1, 2, 3});
    const timespec long_ago[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), long_ago, 0), 0);
  }
  edit_and_save();
  EXPECT_EQ(dir_listing(), (std::set<std::string>{data_file_name, ".ReZodiz.dat.backup", ".ReZodiz.dat.old-01"}));
}

// Root passes every permission check, so these run in a child that drops
// to the user "nobody"; the directory stays owned by root.
class as_nobody : public guard_test {
 protected:
  void SetUp() override {
    guard_test::SetUp();
    nobody_ = nobody_user();
    if (::geteuid() == 0 && nobody_ == nullptr) GTEST_SKIP() << "running as root and there is no user nobody";
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(data_file_name, nobody_->pw_uid, nobody_->pw_gid), 0);
    }
  }
  void TearDown() override {
    ::chmod(".", 0700);
    guard_test::TearDown();
  }
  // Runs body in a child as nobody with the directory in the given mode.
  int run_as_nobody(mode_t dir_mode, const std::function<int()>& body) {
    EXPECT_EQ(::chmod(".", dir_mode), 0);
    return child_exit_code([&] {
      if (!drop_root_rights()) return 99;
      return body();
    });
  }
  const passwd* nobody_ = nullptr;
};

TEST_F(as_nobody, ABookInADirectoryThatCannotBeListedLoadsAndSaves) {
  const int code = run_as_nobody(0311, [] {
    derive_key("old");
    if (load_data() != 1 || entry_count != 3) return 1;
    append_entry("new", "entry", "saved");
    save_data();
    entry_count = 0;
    return load_data() == 1 && entry_count == 4 ? 0 : 2;
  });
  if (code == 99) GTEST_SKIP() << "could not drop root rights";
  EXPECT_EQ(code, 0);
}

TEST_F(as_nobody, AFileInADirectoryThatTakesNoNewFilesIsRewrittenInPlace) {
  const int code = run_as_nobody(0555, [this] {
    edit_and_save();
    return messages.empty() ? 0 : 1;
  });
  if (code == 99) GTEST_SKIP() << "could not drop root rights";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(entries_in(data_file_name), 4);
}

TEST_F(as_nobody, ARewriteInPlaceThatFailsPartWayPutsTheOldBytesBack) {
  const int code = run_as_nobody(0555, [this] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{500, limit.rlim_max};  // the old book fits, the new one not
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 98;
    edit_and_save();
    if (messages != bare(msg_cannot_open)) return 1;
    if (read_bytes(data_file_name) != old_file) return 2;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    messages.clear();
    save_data();  // the retry the message invites
    entry_count = 0;
    return messages.empty() && load_data() == 1 && entry_count == 4 ? 0 : 3;
  });
  if (code == 99) GTEST_SKIP() << "could not drop root rights";
  EXPECT_EQ(code, 0);
}

TEST_F(as_nobody, AnUnreadableBookIsReportedWithItsName) {
  ASSERT_EQ(::chmod(data_file_name, 0200), 0);
  const int code = run_as_nobody(0755, [this] {
    derive_key("old");
    const int r = load_data();
    if (data_key_confirmed()) return 2;  // never tried: not a key to save under
    return r == 0 && messages == std::vector<std::string>{compose_error(msg_cannot_open, data_file_name)} ? 0 : 1;
  });
  if (code == 99) GTEST_SKIP() << "could not drop root rights";
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace velkora
