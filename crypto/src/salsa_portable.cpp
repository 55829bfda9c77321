// ROMix in plain C++ for processors without SSE2: words in the RFC's order.
#include <cstring>
#include <utility>

#include "crypto/wipe.h"
#include "le_words.h"
#include "salsa_core.h"

namespace velkora::detail {
namespace {

inline std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline void quarter_round(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d) {
  b ^= rotl(a + d, 7);
  c ^= rotl(b + a, 9);
  d ^= rotl(c + b, 13);
  a ^= rotl(d + c, 18);
}

// Salsa20/8 of b in place; x is the caller's scratch, wiped by it.
void salsa20_8(std::uint32_t b[16], std::uint32_t x[16]) {
  std::memcpy(x, b, 64);
  for (int i = 0; i < 8; i += 2) {
    quarter_round(x[0], x[4], x[8], x[12]);
    quarter_round(x[5], x[9], x[13], x[1]);
    quarter_round(x[10], x[14], x[2], x[6]);
    quarter_round(x[15], x[3], x[7], x[11]);
    quarter_round(x[0], x[1], x[2], x[3]);
    quarter_round(x[5], x[6], x[7], x[4]);
    quarter_round(x[10], x[11], x[8], x[9]);
    quarter_round(x[15], x[12], x[13], x[14]);
  }
  for (int i = 0; i < 16; ++i) b[i] += x[i];
}

struct scratch {
  std::uint32_t x[16];
  std::uint32_t t[16];
};

// out = BlockMix(in), in and out distinct.
void block_mix(const std::uint32_t* in, std::uint32_t* out, std::size_t r, scratch& s) {
  std::memcpy(s.x, in + (2 * r - 1) * 16, 64);
  for (std::size_t i = 0; i < 2 * r; ++i) {
    for (int k = 0; k < 16; ++k) s.x[k] ^= in[i * 16 + k];
    salsa20_8(s.x, s.t);
    std::memcpy(out + ((i & 1) ? r + i / 2 : i / 2) * 16, s.x, 64);
  }
}

inline std::uint64_t integerify(const std::uint32_t* x, std::size_t r) {
  const std::uint32_t* last = x + (2 * r - 1) * 16;
  return std::uint64_t{last[0]} | (std::uint64_t{last[1]} << 32);
}

}  // namespace

void romix_portable(std::uint8_t* block, std::size_t r, std::uint64_t n, std::uint32_t* v, std::uint32_t* xy) {
  const std::size_t words = 32 * r;
  std::uint32_t* x = xy;
  std::uint32_t* y = xy + words;
  scratch s;
  for (std::size_t k = 0; k < words; ++k) x[k] = load_le32(block + 4 * k);
  for (std::uint64_t i = 0; i < n; ++i) {
    std::memcpy(v + i * words, x, words * 4);
    block_mix(x, y, r, s);
    std::swap(x, y);
  }
  for (std::uint64_t i = 0; i < n; ++i) {
    const std::uint32_t* vj = v + (integerify(x, r) & (n - 1)) * words;
    for (std::size_t k = 0; k < words; ++k) x[k] ^= vj[k];
    block_mix(x, y, r, s);
    std::swap(x, y);
  }
  for (std::size_t k = 0; k < words; ++k) store_le32(block + 4 * k, x[k]);
  secure_wipe_object(s);
}

}  // namespace velkora::detail
