// HKDF with HMAC-SHA-256 (RFC 5869): one secret made into several
// independent keys, each named by its info string.
//
// Input pointers may be null only with a length of 0 (an empty salt means
// the RFC's 32 zero bytes). The pseudorandom key is a secret: wipe it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto/sha256.h"

namespace velkora {

inline constexpr std::size_t hkdf_sha256_max_bytes = 255 * sha256_bytes;

// PRK = HMAC(salt, input key material).
void hkdf_sha256_extract(const std::uint8_t* salt, std::size_t salt_bytes, const std::uint8_t* ikm,
                         std::size_t ikm_bytes, std::uint8_t prk[sha256_bytes]);

// out_bytes bytes of output keyed by prk and named by info. Returns
// crypto_ok; bad_length for out_bytes 0 or above hkdf_sha256_max_bytes;
// bad_buffer for a null prk or out, or a null info with info_bytes > 0.
// Nothing is written on failure.
int hkdf_sha256_expand(const std::uint8_t prk[sha256_bytes], const std::uint8_t* info, std::size_t info_bytes,
                       std::uint8_t* out, std::size_t out_bytes);

// Extract then expand, the intermediate key wiped. Codes as expand.
int hkdf_sha256(const std::uint8_t* salt, std::size_t salt_bytes, const std::uint8_t* ikm, std::size_t ikm_bytes,
                const std::uint8_t* info, std::size_t info_bytes, std::uint8_t* out, std::size_t out_bytes);

}  // namespace velkora
