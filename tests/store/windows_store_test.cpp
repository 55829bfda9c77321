// The store's guarantees on Windows, each driven through load_data,
// save_data and the CSV files as the program uses them: the book replaced
// whole or not at all, a read-only or unreadable book left alone and
// reported, one copy at a time, no lost update, backups, leftovers of
// killed saves cleared, our own names only, a save durable before it
// reports success, a file held for a moment waited for, and reparse points
// taken by their tags.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "os/windows/reparse.h"
#include "store/csv.h"
#include "store/directory.h"
#include "store/process_guard.h"
#include "store_test_support.h"
#include "support/cp932.h"
#include "support/store_state.h"
#include "windows_support.h"

namespace velkora {
namespace {

using namespace velkora::test;
namespace fs = std::filesystem;

const std::wstring book = L"ReZodiz.dat";

class WindowsStore : public data_dir_test {
 protected:
  // The book as a save of n numbered entries leaves it.
  bytes saved_book(int n) {
    fill_table(n);
    save_data();
    EXPECT_TRUE(messages.empty());
    return read_bytes(data_file_name);
  }
  // A book that is there but cannot be read never passes for an empty one:
  // the load reports it by name and keeps the table, and a save after it
  // does not replace it.
  void expect_unreadable_book_reported_and_not_replaced() {
    fill_table(2);
    EXPECT_EQ(load_data(), load_nothing);
    EXPECT_EQ(messages, std::vector<std::string>{compose_error(msg_cannot_open, data_file_name)});
    EXPECT_EQ(entry_count, 2);
    EXPECT_EQ(last_load_status(), data_file_status::not_loaded);
    messages.clear();
    save_data();
    EXPECT_EQ(messages, bare(msg_cannot_open));
  }
  static std::set<std::string> temporaries() {
    std::set<std::string> names;
    for (const std::string& name : dir_listing())
      if (name.find(".velkora-saving-") != std::string::npos) names.insert(name);
    return names;
  }
};

TEST_F(WindowsStore, BookAndCsvLiveInAJapaneseFolder) {
  const fs::path folder(u8"パスワード帳");
  ASSERT_TRUE(fs::create_directory(folder));
  fs::current_path(folder);
  fill_table(3);
  const bytes image = image_copy();
  save_data();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name});
  entry_count = 0;
  ASSERT_EQ(load_data(), load_loaded);
  EXPECT_EQ(image_copy(), image);

  const directory here = directory::current();
  ASSERT_TRUE(here.valid());
  const std::u8string csv8 = (fs::current_path() / u8"書き出し.csv").u8string();
  const std::string csv(csv8.begin(), csv8.end());  // the store's paths are UTF-8 on Windows
  const std::span<const entry> entries(entry_table, static_cast<std::size_t>(entry_count));
  EXPECT_EQ(export_csv(csv, entries, here).status, csv_status::ok);
  EXPECT_EQ(import_csv(csv).rows.size(), 3u);
  EXPECT_EQ(export_csv(data_file_name, entries, here).status, csv_status::is_data_file);
  fs::current_path("..");
}

TEST_F(WindowsStore, FailedReplaceLeavesTheOldBookWholeAndNoTemporary) {
  const bytes old = saved_book(2);
  fill_table(5);
  // Another program opens the book without sharing just before the
  // rename: the replace fails after the new bytes are written and synced.
  std::optional<held_file> other;
  set_data_file_step_hook([&](data_file_step step) {
    if (step == data_file_step::temp_synced) other.emplace(book, 0);
  });
  save_data();
  set_data_file_step_hook({});
  other.reset();
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_EQ(read_bytes(data_file_name), old);
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name});
  EXPECT_TRUE(table_unsaved());
}

// A copy killed in the middle of a save, before and after its rename: the
// book is the old one or the new one whole, the lock of the dead copy is
// free, and its temporary goes with the next save.
TEST_F(WindowsStore, KilledSaveLeavesAWholeBookAndItsTemporaryGoesNextTime) {
  struct kill_case {
    data_file_step step;
    bool renamed;
  };
  for (const kill_case c : {kill_case{data_file_step::temp_written, false},
                            {data_file_step::temp_synced, false},
                            {data_file_step::renamed, true}}) {
    const int step = static_cast<int>(c.step);
    const bytes old = saved_book(2);
    helper_process copy(L"crash " + std::to_wstring(step) + L" .");
    EXPECT_EQ(copy.exit_code(), 3) << step;
    EXPECT_EQ(temporaries().size(), c.renamed ? 0u : 1u) << step;
    if (!c.renamed) {
      EXPECT_EQ(read_bytes(data_file_name), old) << step;
    }
    reset_store();
    derive_key("store test");
    ASSERT_EQ(load_data(), load_loaded) << step;
    EXPECT_EQ(entry_count, c.renamed ? 3 : 2) << step;
    save_data();
    EXPECT_TRUE(messages.empty()) << step;
    EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name}) << step;
  }
}

// A copy killed at each step of a rewrite in place, with a shrinking and a
// growing table: the book loads as the old table, the new one, or is
// refused as damaged, never as new bytes over an old tail; and the next save
// works. Wine creates files in a folder whose ACL denies them, so the seam
// stands in for a folder that takes no new files.
TEST_F(WindowsStore, KilledRewriteInPlaceLeavesOldNewOrDamagedAndTheNextSaveWorks) {
  struct kill_case {
    data_file_step step;
    std::string expected;
  };
  const kill_case cases[] = {
      {data_file_step::checked, "old"}, {data_file_step::unsealed, "damaged"}, {data_file_step::rewritten, "damaged"},
      {data_file_step::cut, "damaged"}, {data_file_step::sealed, "new"},
  };
  struct refusal_off {
    ~refusal_off() { set_new_files_refused(false); }
  } const off;
  const auto fresh_table = [](int n, const char* passwd_head) {
    reset_store();
    derive_key("store test");
    if (passwd_head == nullptr) return fill_table(n);
    for (const entry_row& r : numbered_rows(n, passwd_head)) append_entry(r.target, r.id, r.passwd);
  };
  for (const auto& [old_n, new_n] : {std::pair{100, 40}, std::pair{40, 100}}) {
    for (const kill_case& c : cases) {
      const int step = static_cast<int>(c.step);
      const std::string label =
          std::to_string(old_n) + " -> " + std::to_string(new_n) + ", step " + std::to_string(step);
      set_new_files_refused(false);
      for (const std::string& name : dir_listing()) fs::remove(name);
      fresh_table(0, nullptr);
      ASSERT_EQ(load_data(), load_nothing) << label;
      fresh_table(old_n, nullptr);
      const bytes old_image = image_copy();
      save_data();
      ASSERT_TRUE(messages.empty()) << label;
      helper_process copy(L"rewrite " + std::to_wstring(step) + L" " + std::to_wstring(new_n) + L" .");
      EXPECT_EQ(copy.exit_code(), 3) << label;
      EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name}) << label;
      fresh_table(new_n, "new-");  // as the helper fills it
      const bytes new_image = image_copy();
      fresh_table(0, nullptr);
      messages.clear();
      const int r = load_data();
      const bool whole = r == load_loaded && messages.empty();
      const std::string found = whole && image_copy() == old_image                   ? "old"
                                : whole && image_copy() == new_image                 ? "new"
                                : r == load_nothing && messages == bare(msg_damaged) ? "damaged"
                                                                                     : "a mixture";
      EXPECT_EQ(found, c.expected) << label;

      // The folder still takes no new files: a loaded book is rewritten in
      // place; a damaged one is kept, as no copy of it can be made, until
      // the folder takes one.
      set_new_files_refused(true);
      fill_table(3);
      const bytes saved = image_copy();
      const bytes before = read_bytes(data_file_name);
      messages.clear();
      save_data();
      if (found == "damaged") {
        EXPECT_FALSE(messages.empty()) << label;
        EXPECT_EQ(read_bytes(data_file_name), before) << label;
        set_new_files_refused(false);
        messages.clear();
        save_data();
      } else {
        EXPECT_TRUE(messages.empty()) << label;
      }
      entry_count = 0;
      EXPECT_EQ(load_data(), load_loaded) << label;
      EXPECT_EQ(image_copy(), saved) << label;
      messages.clear();
    }
  }
}

TEST_F(WindowsStore, OnlyOurOwnTemporariesAreCleared) {
  saved_book(1);
  const std::string ours = ".ReZodiz.dat.velkora-saving-abcd1234";
  const std::set<std::string> foreign = {
      ".ReZodiz.dat.velkora-saving-abcd123",    // too short
      ".ReZodiz.dat.velkora-saving-abcd12345",  // too long
      ".ReZodiz.dat.velkora-saving-WXYZ1234",   // not our alphabet
      "ReZodiz.dat.velkora-saving-abcd1234",    // no leading dot
      ".other.dat.velkora-saving-abcd1234",     // another file's
  };
  write_file(ours, "half a book");
  for (const std::string& name : foreign) write_file(name, "theirs");
  fs::create_directory(".ReZodiz.dat.velkora-saving-dir12345");  // not a file
  ::Sleep(20);                                                   // the leftovers are older than the save
  save_data();
  EXPECT_TRUE(messages.empty());
  std::set<std::string> expected = foreign;
  expected.insert(data_file_name);
  expected.insert(".ReZodiz.dat.velkora-saving-dir12345");
  EXPECT_EQ(dir_listing(), expected);
}

TEST_F(WindowsStore, ReadOnlyBookIsNotReplacedAndLeftByteForByte) {
  const bytes old = saved_book(2);
  ASSERT_TRUE(::SetFileAttributesW(book.c_str(), FILE_ATTRIBUTE_READONLY));
  fill_table(4);
  save_data();
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_EQ(read_bytes(data_file_name), old);
  EXPECT_EQ(dir_listing(), std::set<std::string>{data_file_name});
  EXPECT_TRUE(table_unsaved());
  ::SetFileAttributesW(book.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsStore, FolderNamedLikeTheBookIsReportedAndKept) {
  ASSERT_TRUE(fs::create_directory(data_file_name));
  expect_unreadable_book_reported_and_not_replaced();
  EXPECT_TRUE(fs::is_directory(data_file_name));
}

TEST_F(WindowsStore, BookHeldWithoutSharingIsReportedAndKept) {
  const bytes old = saved_book(3);
  held_file other(book, 0);
  expect_unreadable_book_reported_and_not_replaced();
  other.release();
  EXPECT_EQ(read_bytes(data_file_name), old);
}

TEST_F(WindowsStore, SecondCopyIsBusyWhileTheFirstHoldsTheBook) {
  const bytes old = saved_book(2);
  reset_store();
  derive_key("store test");
  helper_process first(L"hold .");
  ASSERT_TRUE(appears("held"));
  fill_table(4);
  EXPECT_EQ(load_data(), load_nothing);
  EXPECT_TRUE(last_load_found_busy());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(entry_count, 4);
  save_data();
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_EQ(read_bytes(data_file_name), old);
  write_file("release", "");
  EXPECT_EQ(first.exit_code(), 0);
  messages.clear();
  EXPECT_EQ(load_data(), load_loaded);
  EXPECT_EQ(entry_count, 2);
}

// A mutex is its owner's again at once; the lock must still refuse a second
// taker in the same process, as flock does.
TEST_F(WindowsStore, SecondLockInTheSameProcessIsBusy) {
  saved_book(2);
  int nested = -2;
  bool nested_busy = false, entered = false;
  set_data_file_step_hook([&](data_file_step step) {
    if (step != data_file_step::locked || entered) return;
    entered = true;
    nested = load_data();
    nested_busy = last_load_found_busy();
  });
  EXPECT_EQ(load_data(), load_loaded);
  set_data_file_step_hook({});
  EXPECT_EQ(nested, load_nothing);
  EXPECT_TRUE(nested_busy);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(load_data(), load_loaded) << "released with the outer load";
}

TEST_F(WindowsStore, LockOfACopyThatDiedIsFree) {
  saved_book(2);
  reset_store();
  derive_key("store test");
  helper_process first(L"hold .");
  ASSERT_TRUE(appears("held"));
  first.kill();
  EXPECT_EQ(load_data(), load_loaded);
  EXPECT_FALSE(last_load_found_busy());
  EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsStore, BookChangedByAnotherCopyIsNotOverwritten) {
  const bytes theirs = saved_book(2);
  saved_book(3);
  write_bytes(data_file_name, theirs);  // another copy saved in between
  fill_table(4);
  save_data();
  EXPECT_EQ(messages, std::vector<std::string>{
                          cp932("データファイルが他のプログラムによって書き換えられているため、保存しませんでした。"
                                "変更はこの画面にだけ残っています（CSV出力で書き出せます）。")});
  EXPECT_EQ(read_bytes(data_file_name), theirs);
  EXPECT_TRUE(data_file_changed_on_disk());
}

TEST_F(WindowsStore, BookNotLoadedIsKeptAsBackupBeforeItIsReplaced) {
  derive_key("old");
  const bytes old = saved_book(3);
  reset_store();
  derive_key("new");
  EXPECT_EQ(load_data(), load_wrong_phrase);
  fill_table(1);
  save_data();
  const std::vector<std::string> kept = backups();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(read_bytes(kept[0]), old);
  EXPECT_EQ(messages, std::vector<std::string>{
                          cp932("読み込んでいないデータファイルを上書きする前に、次の名前で残しました: ") + kept[0]});
  EXPECT_NE(read_bytes(data_file_name), old);
}

// A rename is durable only once the file system has written it: after
// the rename the save flushes the renamed book (on NTFS that writes the
// journal holding the rename) and then the folder, and only then does it
// report success. No power cut can be made here, so the order of the calls
// is what is tested.
TEST_F(WindowsStore, SaveFlushesTheRenamedBookAndItsFolderBeforeItReportsSuccess) {
  saved_book(2);
  std::vector<std::string> calls;
  set_durable_trace([&](std::string_view call) { calls.emplace_back(call); });
  set_data_file_step_hook([&](data_file_step step) {
    if (step == data_file_step::temp_synced) calls.emplace_back("temporary synced");
    if (step == data_file_step::renamed) calls.emplace_back("renamed");
  });
  fill_table(3);
  save_data();
  calls.emplace_back(messages.empty() ? "success" : "failure");
  set_durable_trace({});
  set_data_file_step_hook({});
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_TRUE(std::regex_match(calls[1], std::regex(R"(move \.ReZodiz\.dat\.velkora-saving-[a-z0-9]{8} ReZodiz\.dat)")))
      << calls[1];
  calls[1] = "move";
  EXPECT_EQ(calls, (std::vector<std::string>{"temporary synced", "move", "renamed", "flush ReZodiz.dat", "flush folder",
                                             "success"}));
}

TEST_F(WindowsStore, FolderThatCannotBeFlushedAfterTheRenameIsReported) {
  saved_book(2);
  set_dir_sync_stand_in([](int) { return -1; });
  fill_table(3);
  const bytes image = image_copy();
  save_data();
  set_dir_sync_stand_in({});
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_FALSE(table_unsaved()) << "the new book is in place; it is this process's own";
  EXPECT_FALSE(data_file_changed_on_disk());
  entry_count = 0;
  ASSERT_EQ(load_data(), load_loaded);
  EXPECT_EQ(image_copy(), image);
}

// A file of the save held by another program (a virus scanner, a sync
// client) without sharing, for a moment (200 ms), at each point where the
// save opens it: its read for the lost-update check and the check that it
// may be replaced, the temporary file and the book at the rename, the book
// at its flush. The save waits for it and succeeds.
TEST_F(WindowsStore, FileHeldForAMomentDoesNotFailTheSave) {
  struct hold_case {
    const char* name;
    data_file_step step;
    bool temporary;  // the temporary file, else the book
  };
  const hold_case cases[] = {
      {"book, before the checks", data_file_step::locked, false},
      {"book, before the rename", data_file_step::temp_synced, false},
      {"temporary file, before the rename", data_file_step::temp_synced, true},
      {"book, before its flush", data_file_step::renamed, false},
  };
  for (const hold_case& c : cases) {
    saved_book(2);
    std::optional<held_file> other;
    std::thread release;
    set_data_file_step_hook([&](data_file_step step) {
      if (step != c.step || other) return;
      const std::set<std::string> temps = temporaries();
      const std::string held = c.temporary && !temps.empty() ? *temps.begin() : data_file_name;
      other.emplace(fs::path(std::u8string(held.begin(), held.end())).wstring(), 0);
      release = std::thread([&] {
        ::Sleep(200);
        other->release();
      });
    });
    fill_table(4);
    const bytes image = image_copy();
    save_data();
    set_data_file_step_hook({});
    if (release.joinable()) release.join();
    EXPECT_TRUE(other.has_value()) << c.name;
    EXPECT_TRUE(messages.empty()) << c.name;
    messages.clear();
    entry_count = 0;
    EXPECT_EQ(load_data(), load_loaded) << c.name;
    EXPECT_EQ(image_copy(), image) << c.name;
  }
}

TEST_F(WindowsStore, BookHeldForAMomentStillLoads) {
  const bytes old = saved_book(3);
  std::optional<held_file> other;
  std::thread release;
  set_data_file_step_hook([&](data_file_step step) {
    if (step != data_file_step::locked || other) return;
    other.emplace(book, 0);
    release = std::thread([&] {
      ::Sleep(200);
      other->release();
    });
  });
  entry_count = 0;
  EXPECT_EQ(load_data(), load_loaded);
  set_data_file_step_hook({});
  if (release.joinable()) release.join();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(entry_count, 3);
}

// Held for longer than the save waits: the save cannot compare the book
// with what it loaded, so it reports that it cannot open it, never that
// another program changed it; once free, the same save goes through.
TEST_F(WindowsStore, BookOnlyInUseIsNeverReportedAsChanged) {
  const bytes old = saved_book(2);
  std::optional<held_file> other;
  set_data_file_step_hook([&](data_file_step step) {
    if (step == data_file_step::locked && !other) other.emplace(book, 0);
  });
  fill_table(4);
  save_data();
  set_data_file_step_hook({});
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_FALSE(data_file_changed_on_disk()) << "in use is not changed";
  other.reset();
  EXPECT_EQ(read_bytes(data_file_name), old);
  EXPECT_FALSE(data_file_changed_on_disk());
  messages.clear();
  save_data();
  EXPECT_TRUE(messages.empty());
  EXPECT_FALSE(table_unsaved());
}

// Only a name surrogate (a link, a junction) stands for another file; a
// cloud file (OneDrive), a deduplicated or compressed one is the file
// itself. Wine makes no such files, so the tags are tried on their own.
TEST(WindowsReparse, OnlyNameSurrogatesAreLinks) {
  using os::win::reparse_kind;
  struct tag_case {
    const char* name;
    std::uint32_t tag;
    reparse_kind kind;
  };
  const tag_case cases[] = {
      {"symbolic link", IO_REPARSE_TAG_SYMLINK, reparse_kind::link},
      {"junction", IO_REPARSE_TAG_MOUNT_POINT, reparse_kind::link},
      {"WSL symbolic link", 0xA000001Du, reparse_kind::link},
      {"cloud file", IO_REPARSE_TAG_CLOUD, reparse_kind::plain_file},
      {"cloud file, first variant", IO_REPARSE_TAG_CLOUD_1, reparse_kind::plain_file},
      {"cloud file, OneDrive's usual", IO_REPARSE_TAG_CLOUD_3, reparse_kind::plain_file},
      {"cloud file, last variant", IO_REPARSE_TAG_CLOUD_F, reparse_kind::plain_file},
      {"OneDrive (before cloud files)", IO_REPARSE_TAG_ONEDRIVE, reparse_kind::plain_file},
      {"deduplication", IO_REPARSE_TAG_DEDUP, reparse_kind::plain_file},
      {"WOF compression", IO_REPARSE_TAG_WOF, reparse_kind::plain_file},
      {"single instance storage", IO_REPARSE_TAG_SIS, reparse_kind::plain_file},
      {"hierarchical storage", IO_REPARSE_TAG_HSM, reparse_kind::plain_file},
      {"Azure File Sync", IO_REPARSE_TAG_STORAGE_SYNC, reparse_kind::plain_file},
      {"projected file system", IO_REPARSE_TAG_PROJFS, reparse_kind::plain_file},
      {"another vendor's data tag", 0x00001234u, reparse_kind::plain_file},
      {"WSL FIFO", os::win::tag_lx_fifo, reparse_kind::not_a_file},
      {"WSL character device", os::win::tag_lx_chr, reparse_kind::not_a_file},
      {"WSL block device", os::win::tag_lx_blk, reparse_kind::not_a_file},
      {"Unix socket", os::win::tag_af_unix, reparse_kind::not_a_file},
      {"app execution alias", IO_REPARSE_TAG_APPEXECLINK, reparse_kind::not_a_file},
  };
  for (const tag_case& c : cases) EXPECT_EQ(os::win::reparse_kind_of(c.tag), c.kind) << c.name;
}

// The closest Windows has to no core file: no error box keeps a crashed
// process, and its secrets, alive until someone answers it.
TEST(WindowsHardening, NoErrorBoxesAfterProtecting) {
  EXPECT_TRUE(protect_process_secrets());
  const UINT wanted = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;
  EXPECT_EQ(::GetErrorMode() & wanted, wanted);
}

}  // namespace
}  // namespace velkora
