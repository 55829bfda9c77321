// ROMix of RFC 7914, in plain C++. Measured on x86-64, this beats an SSE2
// version holding the matrix diagonals in four vector registers: one
// Salsa20/8 is a chain of dependent vector steps, while the sixteen words in
// scalar registers give four independent quarter rounds per step.
#include <cstring>
#include <utility>

#include "crypto/wipe.h"
#include "le_words.h"
#include "romix.h"

namespace velkora::detail {
namespace {

inline std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

#define VELKORA_QUARTER_ROUND(a, b, c, d) \
  b ^= rotl(a + d, 7);                    \
  c ^= rotl(b + a, 9);                    \
  d ^= rotl(c + b, 13);                   \
  a ^= rotl(d + c, 18)

// Salsa20/8 of b in place, the words in locals that stay in registers.
inline void salsa20_8(std::uint32_t b[16]) {
  std::uint32_t x0 = b[0], x1 = b[1], x2 = b[2], x3 = b[3], x4 = b[4], x5 = b[5], x6 = b[6], x7 = b[7];
  std::uint32_t x8 = b[8], x9 = b[9], x10 = b[10], x11 = b[11], x12 = b[12], x13 = b[13], x14 = b[14], x15 = b[15];
  for (int i = 0; i < 4; ++i) {
    VELKORA_QUARTER_ROUND(x0, x4, x8, x12);
    VELKORA_QUARTER_ROUND(x5, x9, x13, x1);
    VELKORA_QUARTER_ROUND(x10, x14, x2, x6);
    VELKORA_QUARTER_ROUND(x15, x3, x7, x11);
    VELKORA_QUARTER_ROUND(x0, x1, x2, x3);
    VELKORA_QUARTER_ROUND(x5, x6, x7, x4);
    VELKORA_QUARTER_ROUND(x10, x11, x8, x9);
    VELKORA_QUARTER_ROUND(x15, x12, x13, x14);
  }
  b[0] += x0, b[1] += x1, b[2] += x2, b[3] += x3, b[4] += x4, b[5] += x5, b[6] += x6, b[7] += x7;
  b[8] += x8, b[9] += x9, b[10] += x10, b[11] += x11, b[12] += x12, b[13] += x13, b[14] += x14, b[15] += x15;
}

#undef VELKORA_QUARTER_ROUND

// out = BlockMix(in), or BlockMix(in XOR mask) when masked; out distinct
// from in and mask. x is the caller's block of work space, which it wipes.
// The sixteen words of Salsa20/8 itself live in registers and on the stack
// as the compiler chooses, out of reach of any wipe.
template <bool masked>
inline void block_mix(const std::uint32_t* in, const std::uint32_t* mask, std::uint32_t* out, std::size_t r,
                      std::uint32_t x[16]) {
  const std::size_t last = (2 * r - 1) * 16;
  for (int k = 0; k < 16; ++k) x[k] = masked ? in[last + k] ^ mask[last + k] : in[last + k];
  for (std::size_t i = 0; i < 2 * r; ++i) {
    for (int k = 0; k < 16; ++k) x[k] ^= masked ? in[i * 16 + k] ^ mask[i * 16 + k] : in[i * 16 + k];
    salsa20_8(x);
    std::memcpy(out + ((i & 1) ? r + i / 2 : i / 2) * 16, x, 64);
  }
}

// The entry of the table that the next BlockMix reads is known only now,
// and it is anywhere in the table: all its cache lines are asked for at
// once rather than one miss at a time.
inline void prefetch(const std::uint32_t* entry, std::size_t words) {
#if defined(__GNUC__) || defined(__clang__)
  for (std::size_t k = 0; k < words; k += 16) __builtin_prefetch(entry + k);
#else
  (void)entry;
  (void)words;
#endif
}

inline std::uint64_t integerify(const std::uint32_t* x, std::size_t r) {
  const std::uint32_t* last = x + (2 * r - 1) * 16;
  return std::uint64_t{last[0]} | (std::uint64_t{last[1]} << 32);
}

}  // namespace

void romix(std::uint8_t* block, std::size_t r, std::uint64_t n, std::uint32_t* v, std::uint32_t* xy) {
  const std::size_t words = 32 * r;
  std::uint32_t* x = xy;
  std::uint32_t* y = xy + words;
  std::uint32_t work[16];
  for (std::size_t k = 0; k < words; ++k) v[k] = load_le32(block + 4 * k);
  // Each BlockMix reads the table entry just written and writes the next.
  for (std::uint64_t i = 0; i + 1 < n; ++i) block_mix<false>(v + i * words, nullptr, v + (i + 1) * words, r, work);
  block_mix<false>(v + (n - 1) * words, nullptr, x, r, work);
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint32_t* vj = v + (integerify(x, r) & (n - 1)) * words;
    prefetch(vj, words);
    block_mix<true>(x, vj, y, r, work);
    std::swap(x, y);
  }
  for (std::size_t k = 0; k < words; ++k) store_le32(block + 4 * k, x[k]);
  secure_wipe(work, sizeof work);
}

}  // namespace velkora::detail
