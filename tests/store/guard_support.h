// Helpers for the save guard tests: a fixed clock for backup names, the
// guard's texts in CP932, and a data file this process has not seen.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <string>

#include "store/data_file.h"
#include "store/unlock.h"
#include "store_test_support.h"
#include "support/cp932.h"
#include "support/store_state.h"

namespace velkora::test {

inline const std::string changed_by_other = cp932(
    "データファイルが他のプログラムによって書き換えられているため、保存しませんでした。"
    "変更はこの画面にだけ残っています（CSV出力で書き出せます）。");
inline const std::string kept_as = cp932("読み込んでいないデータファイルを上書きする前に、次の名前で残しました: ");
inline const std::string cannot_keep =
    cp932("読み込んでいないデータファイルの控えを作れないため、保存しませんでした。データファイルはそのままです。");

// 2025-12-15 09:30:00 UTC; the fixture runs in UTC.
// The time zone of the backup names, as TZ gives it.
inline void set_time_zone(const char* tz) {
#ifdef _WIN32
  ::_putenv_s("TZ", tz ? tz : "");  // "" removes it
  ::_tzset();
#else
  if (tz)
    ::setenv("TZ", tz, 1);
  else
    ::unsetenv("TZ");
  ::tzset();
#endif
}

inline constexpr std::time_t fixed_time = 1765791000;
inline constexpr char fixed_backup[] = "ReZodiz.dat.20251215-093000.bak";

// A fresh directory, the clock fixed in UTC, and a data file under "old"
// holding three entries that this process then forgets having seen.
class guard_test : public data_dir_test {
 protected:
  void SetUp() override {
    data_dir_test::SetUp();
    const char* tz = ::getenv("TZ");
    if (tz) old_tz_ = tz;
    had_tz_ = tz != nullptr;
#ifdef _WIN32
    set_time_zone("UTC0");  // the C library's form: a name and its offset
#else
    set_time_zone("UTC");
#endif
    set_backup_clock_stand_in([] { return fixed_time; });
    derive_key("old");
    fill_table(3);
    save_data();
    old_file = read_bytes(data_file_name);
    reset_store();
    messages.clear();
  }
  void TearDown() override {
    set_backup_clock_stand_in({});
    set_time_zone(had_tz_ ? old_tz_.c_str() : nullptr);
    data_dir_test::TearDown();
  }

  bytes old_file;

 private:
  std::string old_tz_;
  bool had_tz_ = false;
};

}  // namespace velkora::test
