#include "crypto/hmac_sha256.h"

#include "crypto/wipe.h"

namespace velkora {

void hmac_sha256_init(hmac_sha256_state* state, const std::uint8_t* key, std::size_t key_bytes) {
  std::uint8_t block[sha256_block_bytes] = {};
  if (key_bytes > sha256_block_bytes) {
    sha256(key, key_bytes, block);
  } else {
    for (std::size_t i = 0; i < key_bytes; ++i) block[i] = key[i];
  }
  for (std::uint8_t& b : block) b ^= 0x36;
  sha256_init(&state->inner);
  sha256_update(&state->inner, block, sizeof block);
  for (std::uint8_t& b : block) b ^= 0x36 ^ 0x5c;
  sha256_init(&state->outer);
  sha256_update(&state->outer, block, sizeof block);
  secure_wipe(block, sizeof block);
}

void hmac_sha256_update(hmac_sha256_state* state, const std::uint8_t* data, std::size_t n) {
  sha256_update(&state->inner, data, n);
}

void hmac_sha256_final(hmac_sha256_state* state, std::uint8_t tag[sha256_bytes]) {
  std::uint8_t inner[sha256_bytes];
  sha256_final(&state->inner, inner);
  sha256_update(&state->outer, inner, sizeof inner);
  sha256_final(&state->outer, tag);
  secure_wipe(inner, sizeof inner);
}

void hmac_sha256(const std::uint8_t* key, std::size_t key_bytes, const std::uint8_t* data, std::size_t n,
                 std::uint8_t tag[sha256_bytes]) {
  hmac_sha256_state state;
  hmac_sha256_init(&state, key, key_bytes);
  hmac_sha256_update(&state, data, n);
  hmac_sha256_final(&state, tag);
}

}  // namespace velkora
