// SHA-256 (FIPS 180-4), one-shot and incremental.
//
// Input pointers may be null only with a length of 0. The incremental state
// holds a function of the data hashed so far: sha256_final wipes it, and a
// caller that abandons a state wipes it (secure_wipe_object).
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

inline constexpr std::size_t sha256_bytes = 32;
inline constexpr std::size_t sha256_block_bytes = 64;

struct sha256_state {
  std::uint32_t h[8];
  std::uint64_t total_bytes;
  std::uint8_t pending[sha256_block_bytes];
  std::size_t pending_bytes;
};

void sha256_init(sha256_state* state);
// Any number of calls, of any lengths, hash as their concatenation.
void sha256_update(sha256_state* state, const std::uint8_t* data, std::size_t n);
// Writes the digest and wipes the state; sha256_init starts it again.
void sha256_final(sha256_state* state, std::uint8_t digest[sha256_bytes]);

void sha256(const std::uint8_t* data, std::size_t n, std::uint8_t digest[sha256_bytes]);

}  // namespace velkora
