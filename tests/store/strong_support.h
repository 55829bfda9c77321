// The strong book tests' fixture: a fresh current directory with the
// strong format open, small scrypt parameters for new keys and a recording
// display, and the sample rows and phrase the tests share.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "store/book_format.h"
#include "store/strong_file.h"
#include "store/unlock.h"
#include "store_test_support.h"

namespace velkora::test {

constexpr strong_params small_params{10, 2, 1};
// Ärger € 〜: not CP932, and a character a classic book cannot hold.
constexpr std::string_view phrase = "\xC3\x84rger \xE2\x82\xAC \xEF\xBD\x9E";

class strong_dir_test : public data_dir_test {
 protected:
  void SetUp() override {
    data_dir_test::SetUp();
    set_open_book_format(book_format::strong);
    forget_strong_book();
    for (auto& e : strong_table) e = {};
    entry_count = 0;
    old_params = set_new_strong_params(small_params);
  }
  void TearDown() override {
    set_new_strong_params(old_params);
    forget_strong_book();
    entry_count = 0;
    set_open_book_format(book_format::classic);
    data_dir_test::TearDown();
  }

  // A book of `rows` under `phrase`, saved; the table then holds them.
  void save_book(const std::vector<entry_row>& rows) {
    ASSERT_TRUE(new_strong_key(phrase));
    replace_all(rows);
    save_data();
    ASSERT_TRUE(messages.empty()) << messages.front();
  }
  // Opens the book anew, as a new process would.
  int reopen(std::string_view with) {
    forget_strong_book();
    forget_book_file();
    return unlock_data(with);
  }

  std::vector<entry_row> rows_now() { return all_rows(); }

  strong_params old_params;
};

inline std::vector<entry_row> sample_rows() {
  return {{"\xE9\x8A\x80\xE8\xA1\x8C", "yamada", "p\xC3\xA4ss\xE2\x82\xAC"},  // 銀行 / päss€
          {std::string(255, 't'), "", "\xF0\x9F\x94\x91"},                    // 255 bytes, an empty ID, 🔑
          {"a,b", "\"q\"", "x"}};
}

inline std::vector<entry_row> sentinel() { return {{"sentinel", "", ""}}; }

}  // namespace velkora::test
