// Helpers for the fault tests: whole-table snapshots, generations of
// entries and an independent decryption of a data file to compare
// load_data against.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "crypto/rijndael.h"
#include "store_test_support.h"
#ifndef _WIN32
#include "support/child_process.h"
#endif

namespace velkora::test {

// All 100 slots and the count: a failed load must leave every byte alone.
inline bytes whole_table() {
  const auto* p = reinterpret_cast<const std::uint8_t*>(entry_table);
  bytes b(p, p + sizeof entry_table);
  const auto* c = reinterpret_cast<const std::uint8_t*>(&entry_count);
  b.insert(b.end(), c, c + sizeof entry_count);
  return b;
}

// Replaces the data file with a fresh inode (rewriting in place makes ext4
// flush on close, which slows sweeps of thousands of files).
inline void replace_data_file(const bytes& b) {
  std::remove(data_file_name);
  write_bytes(data_file_name, b);
}

// Decrypts a whole data file's ciphertext under data_key, independently of
// load_data. Empty when the padding is bad or the length not a multiple of 16.
inline std::optional<bytes> decrypt_file_body(const bytes& file) {
  const std::size_t n = file.size() > 36 ? file.size() - 36 : 0;
  cipher_key key{};
  cipher_state state{};
  key_setup(&key, dir_decrypt, 256, data_key);
  mode_setup(&state, mode_cbc);
  bytes plain(n + block_size);
  const int r = decrypt_padded(&state, &key, file.data() + 36, static_cast<int>(n), plain.data());
  if (r < 0) return std::nullopt;
  plain.resize(static_cast<std::size_t>(r));
  return plain;
}

// Entries of one generation: every field names it, so a mixture of two
// saves is told apart from either.
inline void fill_generation(int generation, int n) {
  entry_count = 0;
  for (int i = 0; i < n; ++i) {
    const std::string g = std::to_string(generation) + "/" + std::to_string(i);
    append_entry("target " + g, "id " + g, "passwd " + g);
  }
}

}  // namespace velkora::test
