/*
 * Implements the public cipher calls on top of whichever block core is active. A caller first
 * fills a key with key_setup for one direction and a state with mode_setup; the padded calls then
 * refuse a key of the other direction and any mode but CBC. Whole blocks go to the core in one
 * run, while the block that carries the padding is handled apart in a local buffer that is wiped
 * afterwards.
 */
#include "crypto/rijndael.h"

#include <cstring>

#include "block_core.h"
#include "crypto/wipe.h"

namespace velkora {

int key_setup(cipher_key* key, int direction, int key_bits, const std::uint8_t* key_bytes) {
  if (key == nullptr) return no_key;
  if (direction != dir_encrypt && direction != dir_decrypt) return bad_direction;
  key->direction = static_cast<std::uint8_t>(direction);
  // The expansions refuse other key sizes before writing anything.
  const int rounds = direction == dir_encrypt ? expand_encrypt_key(key->round_keys, key_bytes, key_bits)
                                              : expand_decrypt_key(key->round_keys, key_bytes, key_bits);
  if (rounds == 0) return bad_key_bits;
  key->key_bits = key_bits;
  key->rounds = rounds;
  return cipher_ok;
}

int mode_setup(cipher_state* state, int mode) {
  if (mode != mode_ecb && mode != mode_cbc && mode != mode_cfb1) return bad_mode;
  state->mode = static_cast<std::uint8_t>(mode);
  // CBC therefore starts from an all-zero vector until something else is put in the state.
  std::memset(state->chaining_vector, 0, block_size);
  return cipher_ok;
}

int encrypt_padded(cipher_state* state, const cipher_key* key, const std::uint8_t* in, int n, std::uint8_t* out) {
  if (state == nullptr || key == nullptr || key->direction == dir_decrypt) return bad_cipher_use;
  // Tested before the mode, so empty input gives 0 in any mode, and no padding block is written
  // for it.
  if (in == nullptr || n <= 0) return 0;
  if (state->mode != mode_cbc) return bad_cipher_use;

  const detail::block_core& core = detail::active_core();
  const int blocks = n / block_size;
  const int tail = n - block_size * blocks;
  std::uint8_t v[block_size];
  // Works on a copy, so the state's vector is unchanged and a further call starts from the same
  // one; decrypt_padded does advance it.
  std::memcpy(v, state->chaining_vector, block_size);
  core.cbc_encrypt(key->round_keys, key->rounds, v, in, out, static_cast<std::size_t>(blocks));

  std::uint8_t last[block_size];
  // Padding is always added, 1 to 16 bytes: n = 20 gives a tail of 4, twelve bytes of value 12 and
  // a result of 32, while n = 32 gains a full block and returns 48. The output buffer must have
  // room for that.
  const std::uint8_t pad_len = static_cast<std::uint8_t>(block_size - tail);
  std::memcpy(last, in + block_size * blocks, static_cast<std::size_t>(tail));
  std::memset(last + tail, pad_len, pad_len);
  core.cbc_encrypt(key->round_keys, key->rounds, v, last, out + block_size * blocks, 1);
  secure_wipe(last, sizeof last);
  return block_size * blocks + block_size;
}

int decrypt_padded(cipher_state* state, const cipher_key* key, const std::uint8_t* in, int n, std::uint8_t* out) {
  if (state == nullptr || key == nullptr || key->direction == dir_encrypt) return bad_cipher_use;
  if (in == nullptr || n <= 0) return 0;
  if (n % block_size != 0) return bad_data;
  if (state->mode != mode_cbc) return bad_cipher_use;

  const detail::block_core& core = detail::active_core();
  const int blocks = n / block_size;
  const std::uint8_t* last_in = in + block_size * (blocks - 1);
  // The last block is decrypted aside and never enters the chaining vector.
  core.cbc_decrypt(key->round_keys, key->rounds, state->chaining_vector, in, out, static_cast<std::size_t>(blocks - 1));
  std::uint8_t t[block_size];
  core.decrypt_block(key->round_keys, key->rounds, last_in, t);
  // The vector now holds the next-to-last ciphertext block, or its earlier value when n is 16.
  for (int i = 0; i < block_size; ++i) t[i] ^= state->chaining_vector[i];

  const int pad_len = t[block_size - 1];
  bool padded = pad_len >= 1 && pad_len <= block_size;
  // A length outside 1 to 16 has already cleared the flag, so the loop never indexes t with a
  // start taken from it.
  for (int i = block_size - pad_len; padded && i < block_size; ++i) padded = t[i] == pad_len;
  int result = bad_data;
  if (padded) {
    // Copies only the plaintext part, so out needs no room for the padding; with a pad length of
    // 16 nothing is copied.
    std::memcpy(out + block_size * (blocks - 1), t, static_cast<std::size_t>(block_size - pad_len));
    result = n - pad_len;
  }
  secure_wipe(t, sizeof t);
  return result;
}

void encrypt_block(const std::uint32_t* round_keys, int rounds, const std::uint8_t in[16], std::uint8_t out[16]) {
  detail::active_core().encrypt_block(round_keys, rounds, in, out);
}

// The round keys must come from expand_decrypt_key; the cores expect them reversed and
// transformed.
void decrypt_block(const std::uint32_t* round_keys, int rounds, const std::uint8_t in[16], std::uint8_t out[16]) {
  detail::active_core().decrypt_block(round_keys, rounds, in, out);
}

// Takes 32 key bytes and 16 input bytes for each of the n blocks.
void encrypt_block_per_key(const std::uint8_t* keys, const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
  detail::active_core().encrypt_per_key_256(keys, in, out, n);
}

}  // namespace velkora
