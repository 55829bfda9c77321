// Helpers for the save guard tests: a store that has seen nothing, as in a
// new process; a fixed clock for backup names; the guard's texts in CP932.
#pragma once

#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "store/save_guard.h"
#include "store/unlock.h"
#include "store_test_support.h"

namespace velkora::test {

// CP932 bytes of a UTF-8 text (the tests spell messages in Japanese).
inline std::string cp932(const std::string& utf8) {
  iconv_t cd = ::iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* to = out.data();
  size_t in_left = utf8.size(), out_left = out.size();
  const size_t r = ::iconv(cd, &in, &in_left, &to, &out_left);
  ::iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << utf8;
  out.resize(out.size() - out_left);
  return out;
}

inline const std::string changed_by_other = cp932(
    "データファイルが他のプログラムによって書き換えられているため、保存しませんでした。"
    "変更はこの画面にだけ残っています（CSV出力で書き出せます）。");
inline const std::string kept_as = cp932("読み込んでいないデータファイルを上書きする前に、次の名前で残しました: ");
inline const std::string cannot_keep = cp932(
    "読み込んでいないデータファイルの控えを作れないため、保存しませんでした。データファイルはそのままです。");

// 2025-12-15 09:30:00 UTC; the fixture runs in UTC.
inline constexpr std::time_t fixed_time = 1765791000;
inline constexpr char fixed_backup[] = "ReZodiz.dat.20251215-093000.bak";

// The store as a new process finds it: it has seen no data file and holds
// our key constants as the book's. A load that finds the directory locked
// by another opener sees nothing.
inline void forget_store_state() {
  forget_book_key_constants();
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(load_data(), 0);
  ::close(fd);
  forget_saved_table();
}

inline mode_t file_mode(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
  return st.st_mode & 0777;
}

// A fresh directory, the clock fixed in UTC, and a data file under "old"
// holding three entries that this process then forgets having seen.
class guard_test : public data_dir_test {
 protected:
  void SetUp() override {
    data_dir_test::SetUp();
    const char* tz = ::getenv("TZ");
    if (tz) old_tz_ = tz;
    had_tz_ = tz != nullptr;
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    set_backup_clock([] { return fixed_time; });
    derive_key("old");
    fill_table(3);
    save_data();
    old_file = read_bytes(data_file_name);
    forget_store_state();
    entry_count = 0;
    clear_data_key();
    messages.clear();
  }
  void TearDown() override {
    set_backup_clock({});
    if (had_tz_) ::setenv("TZ", old_tz_.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    data_dir_test::TearDown();
  }

  bytes old_file;

 private:
  std::string old_tz_;
  bool had_tz_ = false;
};

}  // namespace velkora::test
