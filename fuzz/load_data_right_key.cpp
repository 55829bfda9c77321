// load_data on files that carry the right magic and verifier, so the
// decryption, padding and length checks are reached. The first input byte
// chooses the body: odd, the rest is a plaintext encrypted here (valid
// padding, any length); even, the rest is the ciphertext as it is.
// The oracle decrypts the body itself: load_data must load exactly that
// plaintext when its length fits the table, and otherwise refuse with
// message kind 3 and the table untouched.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "store/data_file.h"
#include "store/messages.h"
#include "store/pass_key.h"

using namespace velkora;

namespace {

std::vector<std::uint8_t> header;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_dir();
  fuzz::record_messages();
  for (int i = 0; i < data_key_bytes; ++i) data_key[i] = static_cast<std::uint8_t>(i);
  header = {'Z', 'Q', '0', '1'};
  const std::vector<std::uint8_t> verifier = fuzz::verifier_of_data_key();
  header.insert(header.end(), verifier.begin(), verifier.end());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> body(data + 1, data + size);
  if (data[0] & 1) {
    std::vector<std::uint8_t> cipher;
    fuzz::require(fuzz::run_cipher(dir_encrypt, body.data(), body.size(), cipher) >= 0, "encrypt_padded");
    body = cipher;
  }
  std::vector<std::uint8_t> file = header;
  file.insert(file.end(), body.begin(), body.end());
  fuzz::write_data_file(file.data(), file.size());

  std::vector<std::uint8_t> plain;
  const int expected = fuzz::run_cipher(dir_decrypt, body.data(), body.size(), plain);
  const bool fits = expected >= 0 && expected % entry_bytes == 0 && expected <= table_bytes;

  fuzz::fill_sentinel_table();
  const auto before = fuzz::table_bytes_now();
  fuzz::clear_messages();
  const int r = load_data();
  const auto after = fuzz::table_bytes_now();

  if (!fits) {
    fuzz::require(r == 0, "a damaged body was not refused");
    fuzz::require(fuzz::kinds() == std::vector<int>{msg_damaged}, "no kind 3 for a damaged body");
    fuzz::require(after == before, "a refused body changed the table");
    return 0;
  }
  fuzz::require(r == 1, "a valid body was not loaded");
  fuzz::require(fuzz::kinds().empty(), "a message for a valid body");
  fuzz::require(entry_count == expected / entry_bytes, "count differs from the plaintext length");
  fuzz::require(std::equal(plain.begin(), plain.end(), after.begin()), "loaded image differs");
  fuzz::require(std::equal(after.begin() + expected, after.begin() + table_bytes, before.begin() + expected),
                "slots past the loaded image changed");
  return 0;
}
