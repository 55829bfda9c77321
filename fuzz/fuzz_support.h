// Shared set-up of the fuzz targets: a private working directory for the
// data file, a message recorder and a snapshot of the whole entry table.
// A broken invariant aborts, which libFuzzer reports as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crypto/rijndael.h"
#include "store/entry_table.h"

namespace velkora::fuzz {

// Prints what broke and aborts, so the input is kept as a crash artifact.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

inline void require(bool ok, const char* what) {
  if (!ok) fail(what);
}

// Moves into a new empty directory under TMPDIR (or /tmp) for the run.
void enter_private_dir();

// Replaces the data file in the current directory with these bytes.
void write_data_file(const std::uint8_t* bytes, std::size_t n);

// Encrypts (dir_encrypt) or decrypts (dir_decrypt) under data_key with the
// zero chaining vector, as the data file does; out is sized to the result
// and the cipher's code is returned.
int run_cipher(int direction, const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out);

// The 32-byte verifier that the data file carries for data_key.
std::vector<std::uint8_t> verifier_of_data_key();

// Records every message; kinds() gives the kinds shown since the last clear.
void record_messages();
void clear_messages();
const std::vector<int>& kinds();

// Puts two known entries in the table; table_bytes_now() is the whole array
// (all 100 slots) and the count, to prove a failed load touched nothing.
void fill_sentinel_table();
std::vector<std::uint8_t> table_bytes_now();

}  // namespace velkora::fuzz
