// scrypt (RFC 7914): a memory-hard key derivation from a pass phrase.
//
// The work is 4 N r p Salsa20/8 calls over a table of 128 r N bytes; an
// attacker pays the same memory per guess. Every byte of that memory, and
// the intermediate keys, are wiped before the call returns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

// The defaults for a new book: 128 MiB and about 0.8 s for one derivation
// on the development machine, where a guess then costs at least 10^7 times
// one of the classic derivation (bench_guess_cost). Time grows with
// N * r * p and memory with N * r alone, so p = 4 buys the time the ratio
// needs without asking for more memory than a desktop spares.
// Fixed, never calibrated per machine, so that a book costs the same to
// open wherever it goes.
inline constexpr std::uint64_t scrypt_default_n = std::uint64_t{1} << 17;
inline constexpr std::uint32_t scrypt_default_r = 8;
inline constexpr std::uint32_t scrypt_default_p = 4;

// The bytes scrypt allocates for these parameters, in one allocation: the
// table V (128 r N), the p blocks B (128 r p) and two blocks of work space
// (256 r). 0 when the parameters are not valid (see scrypt) or the count
// does not fit in 64 bits. A caller reading parameters from a file refuses
// before deriving when this is 0 or above its cap.
std::uint64_t scrypt_memory_bytes(std::uint64_t n, std::uint32_t r, std::uint32_t p);

// Derives out_bytes bytes into out from the phrase and the salt.
// Returns, checking in this order:
//  - bad_buffer: out null, or phrase or salt null with a length > 0;
//  - bad_length: out_bytes 0 or above (2^32 - 1) * 32;
//  - bad_cost:   N not a power of two above 1, r or p 0, r * p >= 2^30,
//                N >= 2^(16 r), or p > (2^32 - 1) * 32 / (128 r);
//  - no_memory:  scrypt_memory_bytes is 0 or beyond the address space, or
//                the allocation failed (never an exception);
//  - crypto_ok.
// Nothing is written to out on failure. Allocates nothing beyond
// scrypt_memory_bytes(n, r, p).
int scrypt(const std::uint8_t* phrase, std::size_t phrase_bytes, const std::uint8_t* salt, std::size_t salt_bytes,
           std::uint64_t n, std::uint32_t r, std::uint32_t p, std::uint8_t* out, std::size_t out_bytes);

// The same in memory the caller provides and scrypt allocates nothing: for
// memory the system is asked for directly, to keep it out of swap or back
// it with large pages. work holds work_bytes bytes, aligned for 32-bit
// words; its first scrypt_memory_bytes(n, r, p) bytes are used, and are
// zeros when the call succeeds; a failing call does not touch work. Codes
// as scrypt, except that a null work is bad_buffer (checked first) and
// no_memory means work_bytes is below scrypt_memory_bytes (or that is 0).
int scrypt_in(std::uint32_t* work, std::size_t work_bytes, const std::uint8_t* phrase, std::size_t phrase_bytes,
              const std::uint8_t* salt, std::size_t salt_bytes, std::uint64_t n, std::uint32_t r, std::uint32_t p,
              std::uint8_t* out, std::size_t out_bytes);

}  // namespace velkora
