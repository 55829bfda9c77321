// PBKDF2 with HMAC-SHA-256 (RFC 8018). scrypt uses it with one iteration;
// on its own it is no memory-hard derivation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

// Returns crypto_ok; bad_buffer for a null out, or a null phrase or salt
// with a length > 0; bad_cost for 0 iterations; bad_length for out_bytes 0
// or above (2^32 - 1) * 32. Checked in that order; nothing is written on
// failure.
int pbkdf2_hmac_sha256(const std::uint8_t* phrase, std::size_t phrase_bytes, const std::uint8_t* salt,
                       std::size_t salt_bytes, std::uint32_t iterations, std::uint8_t* out, std::size_t out_bytes);

}  // namespace velkora
