// The store's guarantees on Windows, each driven through load_data,
// save_data and the CSV files as the program uses them: the book replaced
// whole or not at all, a read-only or unreadable book left alone and
// reported, one copy at a time, no lost update, backups, and leftovers of
// killed saves cleared, our own names only.
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

// The closest Windows has to no core file: no error box keeps a crashed
// process, and its secrets, alive until someone answers it.
TEST(WindowsHardening, NoErrorBoxesAfterProtecting) {
  EXPECT_TRUE(protect_process_secrets());
  const UINT wanted = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;
  EXPECT_EQ(::GetErrorMode() & wanted, wanted);
}

}  // namespace
}  // namespace velkora
