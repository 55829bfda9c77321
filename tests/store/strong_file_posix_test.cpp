// The strong book's rules that rest on POSIX: its file's mode, a book
// made read-only, symbolic links, and the lock another copy holds.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "strong_support.h"

namespace velkora {
namespace {

namespace fs = std::filesystem;
using test::bytes;
using test::phrase;
using test::read_bytes;
using test::sample_rows;

using StrongFile = test::strong_dir_test;

TEST_F(StrongFile, TheBookIsTheOwnersAlone) {
  save_book(sample_rows());
  EXPECT_EQ(test::file_mode(strong_book_name), 0600u);
}

TEST_F(StrongFile, AReadOnlyBookAndALinkedOneFollowTheClassicRules) {
  save_book(sample_rows());
  const bytes before = read_bytes(strong_book_name);
  fs::permissions(strong_book_name, fs::perms::owner_read);
  append_entry("more", "", "");
  save_data();
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_EQ(read_bytes(strong_book_name), before);
  fs::permissions(strong_book_name, fs::perms::owner_read | fs::perms::owner_write);

  // A link stays a link: the file it leads to is replaced.
  fs::create_directory("elsewhere");
  fs::rename(strong_book_name, "elsewhere/book.vkb");
  fs::create_symlink("elsewhere/book.vkb", strong_book_name);
  ASSERT_EQ(reopen(phrase), load_loaded);
  append_entry("through the link", "", "");
  messages.clear();
  save_data();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(fs::is_symlink(strong_book_name));
  EXPECT_EQ(reopen(phrase), load_loaded);
  EXPECT_EQ(entry_count, 4);  // the three saved, and the one saved through the link

  // A link into a folder that is gone: nothing replaced, nothing made.
  fs::remove_all("elsewhere");
  messages.clear();
  save_data();
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_FALSE(fs::exists("elsewhere"));
}

TEST_F(StrongFile, AnotherCopyHoldingTheLockMakesTheBookBusyNotEmpty) {
  save_book(sample_rows());
  const int other = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  replace_all(std::vector<entry_row>{});
  EXPECT_EQ(reopen(phrase), load_nothing);
  EXPECT_TRUE(last_load_found_busy());
  EXPECT_FALSE(book_key_confirmed());
  EXPECT_TRUE(messages.empty());
  ::close(other);
  EXPECT_EQ(reopen(phrase), load_loaded);
  EXPECT_FALSE(last_load_found_busy());
}

TEST(BookChoice, AStrongLinkThatLeadsNowhereIsStillTheBook) {
  test::temp_cwd dir;
  test::write_file(data_file_name, "x");
  fs::create_symlink("gone/book.vkb", strong_book_name);
  const books_here found = find_books_here();
  EXPECT_EQ(format_to_open(found), book_format::strong);
  EXPECT_TRUE(found.classic);
}

}  // namespace
}  // namespace velkora
