// The store as a new process finds it, for tests that play several runs of
// the program in one process.
#pragma once

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <system_error>

#include "store/book_format.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"
#include "store/strong_file.h"
#include "store/unlock.h"

namespace velkora::test {

// The store has seen no data file and holds our key constants as the
// book's. A load that finds the book's directory (where "ReZodiz.dat"
// leads) locked by another opener sees nothing.
inline void forget_store_state() {
  forget_book_key_constants();
#ifdef _WIN32
  // The lock there is a named mutex only the store takes: a directory in the
  // book's place makes the load find a book it cannot read, which leaves the
  // store knowing nothing of the file just the same.
  namespace fs = std::filesystem;
  const bool had_book = fs::exists(data_file_name);
  if (had_book) fs::rename(data_file_name, "ReZodiz.dat.aside");
  ASSERT_TRUE(fs::create_directory(data_file_name));
  const message_display shown = set_message_display({});
  EXPECT_EQ(load_data(), 0);
  set_message_display(shown);
  fs::remove(data_file_name);
  if (had_book) fs::rename("ReZodiz.dat.aside", data_file_name);
#else
  std::error_code no_book;
  const std::filesystem::path book =
      std::filesystem::weakly_canonical(std::filesystem::absolute(data_file_name), no_book);
  const int fd = ::open(no_book ? "." : book.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  const message_display shown = set_message_display({});
  EXPECT_EQ(load_data(), 0);
  set_message_display(shown);
  ::close(fd);
#endif
  forget_saved_table();
}

// The table, the key and the store's memory of the data file as at the
// start of a new process in this directory.
inline void reset_store() {
  set_open_book_format(book_format::classic);
  forget_strong_book();
  std::memset(strong_table, 0, sizeof strong_table);
  std::memset(entry_table, 0, sizeof entry_table);
  entry_count = 0;
  clear_data_key();
  forget_store_state();
}

}  // namespace velkora::test
