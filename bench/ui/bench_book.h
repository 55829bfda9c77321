// The book the start-up benchmarks open: 100 entries in a data file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"

namespace bench {

// A fresh directory "data" under base holding a data file of 100 entries
// under the phrase.
inline std::filesystem::path make_data_dir(const std::filesystem::path& base, std::string_view phrase) {
  std::filesystem::path dir = base / "data";
  std::filesystem::create_directory(dir);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  velkora::derive_key(phrase);
  velkora::entry_count = 0;
  for (int i = 0; i < velkora::table_capacity; ++i) {
    std::string n = std::to_string(i);
    velkora::append_entry("target " + n, "user" + n, "pass-" + n + "-xyz");
  }
  velkora::save_data();
  std::filesystem::current_path(old);
  return dir;
}

}  // namespace bench
