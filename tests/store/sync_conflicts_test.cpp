// Conflict copies that sync clients leave beside the book are found by
// name, and nothing else is taken for one: not the book, the store's own
// backups and temporary files, nor copies a user makes on purpose.
#include "store/sync_conflicts.h"

#include <filesystem>

#include "store_test_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

struct name_case {
  const char* name;
  bool conflict;
};

TEST(SyncConflicts, NamesOfConflictCopies) {
  const name_case cases[] = {
      {"ReZodiz-YAMADA-PC.dat", true},                               // OneDrive
      {"ReZodiz-\xe5\xb1\xb1\xe7\x94\xb0\xe3\x81\xaePC.dat", true},  // OneDrive, 山田のPC
      {"rezodiz-laptop.DAT", true},                                  // case as Windows ignores it
      {"ReZodiz (Taro's conflicted copy 2025-12-15).dat", true},     // Dropbox
      {"ReZodiz (conflicted copy 2025-12-15 093000).dat", true},     // Nextcloud, older Dropbox
      {"ReZodiz (\xe5\xb1\xb1\xe7\x94\xb0 \xe3\x81\xae\xe7\xab\xb6\xe5\x90\x88"
       "\xe3\x82\xb3\xe3\x83\x94\xe3\x83\xbc 2025-12-15).dat",
       true},  // Dropbox in Japanese: 山田 の競合コピー
      {"ReZodiz (SFConflict taro@example.jp 2025-12-15-09-30-00).dat", true},  // Seafile
      {"ReZodiz (Case Conflict).dat", true},                                   // Dropbox
      {"ReZodiz.sync-conflict-20251215-093000-ABCDEFG.dat", true},             // Syncthing
      {"ReZodiz_conflict-20251215-093000.dat", true},                          // ownCloud
      {"ReZodiz.dat", false},                                                  // the book itself
      {"rezodiz.dat", false},
      {".ReZodiz.dat.velkora-saving-abcd1234", false},                // our temporary file
      {"ReZodiz.dat.20251215-093000.bak", false},                     // our backup
      {"ReZodiz (1).dat", false},                                     // a download, a copy
      {"ReZodiz - \xe3\x82\xb3\xe3\x83\x94\xe3\x83\xbc.dat", false},  // Explorer's ReZodiz - コピー
      {"ReZodiz (old).dat", false},
      {"ReZodiz-2025-12-15.dat", false},  // a dated copy of the user's
      {"ReZodiz-.dat", false},
      {"ReZodiz-a.b.dat", false},
      {"ReZodiz-PC.csv", false},
      {"Other-PC.dat", false},
      {"ReZodiz.dat-PC", false},
      {"ReZodizX-PC.dat", false},
  };
  for (const name_case& c : cases) EXPECT_EQ(is_sync_conflict_copy(c.name, data_file_name), c.conflict) << c.name;
  EXPECT_TRUE(is_sync_conflict_copy("book-PC.dat", "book.dat")) << "a link's book has its own name";
  EXPECT_FALSE(is_sync_conflict_copy("ReZodiz-PC.dat", "book.dat"));
}

TEST(SyncConflicts, OnlyRegularFilesBesideTheBookAreListedAndNoneIsTouched) {
  temp_cwd dir;
  write_file(data_file_name, "the book");
  write_file("ReZodiz-YAMADA-PC.dat", "theirs");
  write_file("ReZodiz (Taro's conflicted copy 2025-12-15).dat", "another");
  write_file("ReZodiz.dat.20251215-093000.bak", "ours");
  write_file("notes.txt", "unrelated");
  std::filesystem::create_directory("ReZodiz-folder.dat");
  const std::set<std::string> before = dir_listing();
  EXPECT_EQ(sync_conflict_copies(),
            (std::vector<std::string>{"ReZodiz (Taro's conflicted copy 2025-12-15).dat", "ReZodiz-YAMADA-PC.dat"}));
  EXPECT_EQ(dir_listing(), before);
  const std::string theirs = "theirs";
  EXPECT_EQ(read_bytes("ReZodiz-YAMADA-PC.dat"), bytes(theirs.begin(), theirs.end()));
}

TEST(SyncConflicts, NoneWhereThereAreNone) {
  temp_cwd dir;
  EXPECT_TRUE(sync_conflict_copies().empty());
  write_file(data_file_name, "the book");
  EXPECT_TRUE(sync_conflict_copies().empty());
}

}  // namespace
}  // namespace velkora
