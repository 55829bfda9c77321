// What the store remembers for the UI: the outcome of the last load and
// whether the file on disk has changed since this process last saw it.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "store_test_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

class DataFileState : public test::data_dir_test {};

// Holds the directory lock as another copy of the program would.
class held_dir_lock {
 public:
  // flock ties the lock to this open of the directory, not to the process. Another open in the
  // same process is therefore refused as well, and no child is needed to play the second copy.
  held_dir_lock() : fd_(::open(".", O_RDONLY | O_DIRECTORY)) { EXPECT_EQ(::flock(fd_, LOCK_EX), 0); }
  ~held_dir_lock() { ::close(fd_); }

 private:
  int fd_;
};

TEST_F(DataFileState, LoadOutcomesAreToldApartWithoutNewMessages) {
  EXPECT_EQ(load_data(), 0);
  EXPECT_EQ(last_load_status(), data_file_status::absent);

  fill_table(2);
  save_data();
  EXPECT_EQ(last_load_status(), data_file_status::loaded) << "saved since";

  EXPECT_EQ(load_data(), 1);
  EXPECT_EQ(last_load_status(), data_file_status::loaded);

  // Only the key changes here; the file is still good. The load therefore answers -1 for a refused
  // key, not the 0 it gave when no file was there.
  derive_key("other");
  EXPECT_EQ(load_data(), -1);
  EXPECT_EQ(last_load_status(), data_file_status::not_loaded);
  EXPECT_TRUE(messages.empty());
}

// Only a key the file's verifier has accepted, or one typed for a book
// that does not exist yet, may be saved under.
struct confirmation_case {
  const char* name;
  void (*arrange)();  // from a 2-entry book under "store test", the key of "store test" in hand
  int loaded;
  bool confirmed;
};

TEST_F(DataFileState, TheKeyIsConfirmedExactlyWhenTheFileCouldAcceptIt) {
  const confirmation_case cases[] = {
      {"loaded", [] {}, 1, true},
      {"accepted after an earlier refusal", [] { reject_data_key(); }, 1, true},
      {"no file yet", [] { std::remove(data_file_name); }, 0, true},
      {"wrong pass phrase", [] { derive_key("other"); }, -1, false},
      {"link to a folder that is not there",
       [] {
         // Leaves a link that points nowhere, as when the disk holding the book is not mounted.
         // Taking this for "no file yet" would confirm a key that was never compared with the real
         // book.
         ASSERT_EQ(::mkdir("mnt", 0700), 0);
         ASSERT_EQ(std::rename(data_file_name, "mnt/book.dat"), 0);
         ASSERT_EQ(::symlink("mnt/book.dat", data_file_name), 0);
         ASSERT_EQ(std::rename("mnt", "mnt.away"), 0);
       },
       0, false},
      {"a directory in the file's place",
       [] {
         std::remove(data_file_name);
         ASSERT_EQ(::mkdir(data_file_name, 0700), 0);
       },
       0, false},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case, since the arrangements leave folders, links and a directory
    // under the book's name that would get in the way of the next one.
    test::temp_cwd dir;
    derive_key("store test");
    fill_table(2);
    save_data();
    c.arrange();
    EXPECT_EQ(load_data(), c.loaded) << c.name;
    EXPECT_EQ(data_key_confirmed(), c.confirmed) << c.name;
  }
  // Back in the fixture's own directory. The key is still that of "store test", because the last
  // case does not derive another.
  fill_table(2);
  save_data();
  {
    held_dir_lock other;
    derive_key("store test");
    EXPECT_EQ(load_data(), 0);
    EXPECT_FALSE(data_key_confirmed()) << "busy: the phrase was never tried";
  }
  EXPECT_EQ(load_data(), 1);
  EXPECT_TRUE(data_key_confirmed()) << "the same key, accepted once the book is free";
}

TEST_F(DataFileState, AKeyChangeIsUnsavedUntilTheFileHoldsIt) {
  // With no saved key to compare against, key_unsaved() must answer false whatever phrase is in
  // hand.
  forget_saved_table();  // as in a new process
  derive_key("other");
  EXPECT_FALSE(key_unsaved()) << "no file loaded or saved yet";
  derive_key("store test");
  fill_table(2);
  save_data();
  EXPECT_FALSE(key_unsaved());
  derive_key("new");
  EXPECT_TRUE(key_unsaved());
  EXPECT_FALSE(table_unsaved()) << "the table is as saved";
  // The answer follows the key itself, not the fact that derive_key was called: deriving the
  // file's phrase again makes it false without a save.
  derive_key("store test");
  EXPECT_FALSE(key_unsaved()) << "back to the file's key";
  derive_key("new");
  save_data();
  EXPECT_FALSE(key_unsaved()) << "written";
  derive_key("store test");
  // The file was last written under "new", so "store test" is now the wrong phrase. The refused
  // load must not make it count as the file's key.
  EXPECT_EQ(load_data(), -1);
  EXPECT_TRUE(key_unsaved()) << "a refused key is not the file's either";
  forget_saved_table();
  EXPECT_FALSE(key_unsaved());
}

TEST_F(DataFileState, LockedFileIsNotLoadedSilentlyAndNotReplaced) {
  fill_table(2);
  save_data();
  const bytes before = read_bytes(data_file_name);
  {
    held_dir_lock other;
    EXPECT_EQ(load_data(), 0);
    EXPECT_EQ(last_load_status(), data_file_status::not_loaded);
    EXPECT_TRUE(messages.empty());
    // What was last seen is still the state after the save above. A load stopped by the lock must
    // neither replace nor clear it.
    EXPECT_FALSE(data_file_changed_on_disk()) << "nothing seen by the locked load";
    fill_table(5);
    save_data();
    EXPECT_EQ(messages, bare(msg_cannot_open));
  }
  EXPECT_EQ(read_bytes(data_file_name), before);
  EXPECT_EQ(load_data(), 1) << "the lock is gone with its holder";
  // Two entries, not the five in memory during the refused save, so nothing of that save reached
  // the file.
  EXPECT_EQ(entry_count, 2);
}

TEST_F(DataFileState, UnchangedFileAfterLoadOrSave) {
  fill_table(3);
  save_data();
  EXPECT_FALSE(data_file_changed_on_disk());
  ASSERT_EQ(load_data(), 1);
  EXPECT_FALSE(data_file_changed_on_disk());
}

// `changed` follows the bytes, not times or file identity. Rewriting the same bytes or renaming an
// identical copy into place gives false, while one flipped bit at the same size gives true.
struct change_case {
  const char* name;
  void (*change)();
  bool changed;
};

TEST_F(DataFileState, NoticesChangesByOthers) {
  const change_case cases[] = {
      {"same bytes rewritten in place", [] { write_bytes(data_file_name, read_bytes(data_file_name)); }, false},
      {"one byte changed in place, same size",
       [] {
         auto f = read_bytes(data_file_name);
         f.back() ^= 1;
         write_bytes(data_file_name, f);
       },
       true},
      {"replaced by a copy of the same bytes",
       [] {
         write_bytes("copy", read_bytes(data_file_name));
         std::rename("copy", data_file_name);
       },
       false},
      {"removed", [] { std::remove(data_file_name); }, true},
      {"grown",
       [] {
         auto f = read_bytes(data_file_name);
         f.push_back(0);
         write_bytes(data_file_name, f);
       },
       true},
  };
  for (const auto& c : cases) {
    // The case before may have left a file changed by "others". Removing it and loading its
    // absence resets what was seen, so the save below counts as a first save.
    std::remove(data_file_name);  // each case starts with no file, as a first run does
    ASSERT_EQ(load_data(), 0);
    fill_table(3);
    save_data();
    ASSERT_FALSE(data_file_changed_on_disk()) << c.name;
    c.change();
    EXPECT_EQ(data_file_changed_on_disk(), c.changed) << c.name;
  }
}

TEST_F(DataFileState, AFileAppearingAfterAnAbsentLoadIsAChange) {
  ASSERT_EQ(load_data(), 0);
  EXPECT_FALSE(data_file_changed_on_disk());
  // These 36 bytes are no valid book, but they need not be: after an absent load, a file being
  // there at all is the change.
  write_bytes(data_file_name, bytes(36, 1));
  EXPECT_TRUE(data_file_changed_on_disk());
}

TEST_F(DataFileState, FailedSaveKeepsWhatWasSeen) {
  fill_table(1);
  save_data();
  {
    held_dir_lock other;
    // Had the refused save remembered its two-entry bytes, the untouched one-entry file would look
    // changed below.
    fill_table(2);
    save_data();
  }
  EXPECT_FALSE(data_file_changed_on_disk());
}

}  // namespace
}  // namespace velkora
