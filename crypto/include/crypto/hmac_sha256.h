// HMAC-SHA-256 (RFC 2104), one-shot and incremental, with a key of any
// length (longer than 64 bytes it is hashed first, as the RFC says).
//
// Input pointers may be null only with a length of 0. The state holds the
// key in hashed form: hmac_sha256_final wipes it; a caller that abandons a
// state wipes it. A truncated tag is a prefix of the full one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto/sha256.h"

namespace velkora {

struct hmac_sha256_state {
  sha256_state inner;
  sha256_state outer;
};

void hmac_sha256_init(hmac_sha256_state* state, const std::uint8_t* key, std::size_t key_bytes);
void hmac_sha256_update(hmac_sha256_state* state, const std::uint8_t* data, std::size_t n);
// Writes the tag and wipes the state.
void hmac_sha256_final(hmac_sha256_state* state, std::uint8_t tag[sha256_bytes]);

void hmac_sha256(const std::uint8_t* key, std::size_t key_bytes, const std::uint8_t* data, std::size_t n,
                 std::uint8_t tag[sha256_bytes]);

}  // namespace velkora
