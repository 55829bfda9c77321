// decrypt_padded on arbitrary ciphertext with an output buffer of exactly n
// bytes, so any write past the plaintext is caught. The first input byte
// chooses the key size (128, 192, 256) and the mode (1, 2, 3).
// Oracles: other modes are refused; a result r >= 0 lies in n-16 .. n-1,
// and encrypting those r bytes again (r > 0) gives back the same ciphertext;
// the chaining vector afterwards is the next-to-last ciphertext block.
#include <cstring>
#include <memory>

#include "crypto/rijndael.h"
#include "fuzz_support.h"

using namespace velkora;

namespace {

constexpr std::uint8_t raw_key[32] = {0x60, 0x3d, 0xeb, 0x10, 0x15, 0xca, 0x71, 0xbe, 0x2b, 0x73, 0xae,
                                      0xf0, 0x85, 0x7d, 0x77, 0x81, 0x1f, 0x35, 0x2c, 0x07, 0x3b, 0x61,
                                      0x08, 0xd7, 0x2d, 0x98, 0x10, 0xa3, 0x09, 0x14, 0xdf, 0xf4};

void check_result(int r, int mode, const std::uint8_t* in, int n, const std::uint8_t* out, const cipher_state& state,
                  const cipher_key& enc) {
  if (n == 0) return fuzz::require(r == 0, "empty input not 0");
  if (n % block_size != 0) return fuzz::require(r == bad_data, "ragged length not -8");
  if (mode != mode_cbc) return fuzz::require(r == bad_cipher_use, "non-CBC mode not -5");
  if (r < 0) return fuzz::require(r == bad_data, "unexpected failure code");
  fuzz::require(r >= n - block_size && r < n, "plaintext length out of range");

  const std::uint8_t zero[block_size] = {};
  const std::uint8_t* expected_vector = n >= 2 * block_size ? in + n - 2 * block_size : zero;
  fuzz::require(std::memcmp(state.chaining_vector, expected_vector, block_size) == 0,
                "chaining vector after decryption");

  if (r == 0) return;  // a lone padding block: encrypt_padded writes nothing for 0 bytes
  cipher_state fresh{};
  mode_setup(&fresh, mode_cbc);
  auto again = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(r) + block_size);
  const int c = encrypt_padded(&fresh, &enc, out, r, again.get());
  fuzz::require(c == n && std::memcmp(again.get(), in, static_cast<std::size_t>(n)) == 0,
                "re-encryption differs from the ciphertext");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int key_bits = 128 + 64 * (data[0] % 3);
  const int mode = 1 + (data[0] / 3) % 3;
  const std::uint8_t* in = data + 1;
  const int n = static_cast<int>(size - 1);

  cipher_key dec{}, enc{};
  cipher_state state{};
  fuzz::require(key_setup(&dec, dir_decrypt, key_bits, raw_key) == cipher_ok, "key_setup dec");
  fuzz::require(key_setup(&enc, dir_encrypt, key_bits, raw_key) == cipher_ok, "key_setup enc");
  fuzz::require(mode_setup(&state, mode) == cipher_ok, "mode_setup");

  // Exactly n bytes (at least one so the pointer is valid): ASan sees any overrun.
  auto out = std::make_unique<std::uint8_t[]>(n > 0 ? static_cast<std::size_t>(n) : 1);
  const int r = decrypt_padded(&state, &dec, in, n, out.get());
  check_result(r, mode, in, n, out.get(), state, enc);
  return 0;
}
