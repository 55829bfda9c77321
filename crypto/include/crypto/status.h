// Return codes of the hash, MAC and key-derivation functions. They start
// below the cipher's own codes (rijndael.h) so that one number names one
// failure across the layer.
#pragma once

namespace velkora {

inline constexpr int crypto_ok = 1;
// A null pointer where a non-empty buffer was promised.
inline constexpr int bad_buffer = -10;
// An output length the function cannot produce (zero, or past its limit).
inline constexpr int bad_length = -11;
// A work factor outside what the function defines (PBKDF2 iterations 0,
// scrypt N, r or p not valid under RFC 7914).
inline constexpr int bad_cost = -12;
// The memory the parameters need could not be had (or not even counted).
inline constexpr int no_memory = -13;

}  // namespace velkora
