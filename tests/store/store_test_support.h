// Helpers for store tests: a fresh temporary current directory per test, a
// message display that records, and whole-file byte helpers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"

namespace velkora::test {

using bytes = std::vector<std::uint8_t>;

inline bytes read_bytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& name, const bytes& b) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline std::set<std::string> dir_listing() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.insert(e.path().filename());
  return names;
}

// Entries whose three fields tell their index apart.
inline void fill_table(int n) {
  entry_count = 0;
  for (int i = 0; i < n; ++i) {
    const std::string k = std::to_string(i);
    append_entry("target-" + k, "id-" + k, "passwd-" + k + "-\x83p\x83X");
  }
}

inline bytes image_copy() {
  const auto image = table_image();
  return bytes(image.begin(), image.end());
}

// Runs each test in a fresh temporary directory as the current directory
// with an empty table, the key of a fixed pass phrase, no hook and a
// recording display.
class data_dir_test : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velkora-store-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    std::memset(entry_table, 0, sizeof entry_table);
    entry_count = 0;
    derive_key("store test");
    set_data_file_step_hook({});
    set_message_display([this](std::string_view text) { messages.emplace_back(text); });
  }
  void TearDown() override {
    set_message_display({});
    set_data_file_step_hook({});
    std::filesystem::current_path(old_cwd_);
    std::filesystem::remove_all(dir_);
  }

  // The one message expected, composed with an empty detail.
  std::vector<std::string> bare(int kind) const { return {compose_error(kind, "")}; }

  std::vector<std::string> messages;

 private:
  std::filesystem::path dir_, old_cwd_;
};

}  // namespace velkora::test
