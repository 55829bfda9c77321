// Entries made and read back as rows, comparable and printable in tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "store/entry_table.h"
#include "support/files.h"

namespace velkora {

// Found by argument lookup, so gtest and std::vector compare rows.
inline bool operator==(const entry_row& a, const entry_row& b) {
  return a.target == b.target && a.id == b.id && a.passwd == b.passwd;
}

inline void PrintTo(const entry_row& r, std::ostream* os) {
  *os << "{" << r.target << ", " << r.id << ", " << r.passwd << "}";
}

}  // namespace velkora

namespace velkora::test {

// Rows whose fields tell their index apart: "target-i", "id-i" and the
// password passwd_head + i + passwd_tail.
inline std::vector<entry_row> numbered_rows(int n, const std::string& passwd_head = "pw-",
                                            const std::string& passwd_tail = "") {
  std::vector<entry_row> rows;
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    rows.push_back({"target-" + k, "id-" + k, passwd_head + k + passwd_tail});
  }
  return rows;
}

// Fills the table with n numbered entries, their passwords in two-byte
// characters too.
inline void fill_table(int n) {
  entry_count = 0;
  for (const entry_row& r : numbered_rows(n, "passwd-", "-\x83p\x83X")) append_entry(r.target, r.id, r.passwd);
}

inline entry_row row_of(int index) {
  const entry& e = entry_table[index];
  return {std::string(field_text(e.target)), std::string(field_text(e.id)), std::string(field_text(e.passwd))};
}

inline std::vector<entry_row> table_rows() {
  std::vector<entry_row> rows;
  for (int i = 0; i < entry_count; ++i) rows.push_back(row_of(i));
  return rows;
}

// The table's bytes as the data file holds them before encryption.
inline bytes image_copy() {
  const auto image = table_image();
  return bytes(image.begin(), image.end());
}

}  // namespace velkora::test
