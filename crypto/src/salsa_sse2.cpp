// ROMix with SSE2, which every x86-64 processor has.
//
// Each 64-byte block is kept with its words along the diagonals of the
// Salsa20 matrix, one diagonal per register, so that a column round is four
// lane-wise quarter rounds and a row round the same after rotating three
// registers. XOR, copies and the feed-forward do not care about word order,
// so the whole table stays in this order from the first block to the last.
#include "salsa_core.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <utility>

#include "le_words.h"

namespace velkora::detail {
namespace {

// Slot s of a block in diagonal order holds word diagonal_word[s].
constexpr int diagonal_word[16] = {0, 5, 10, 15, 4, 9, 14, 3, 8, 13, 2, 7, 12, 1, 6, 11};
// Where words 0 and 1, which Integerify reads, sit in that order.
constexpr int slot_of_word0 = 0;
constexpr int slot_of_word1 = 13;

struct block {
  __m128i a, b, c, d;
};

inline __m128i load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

inline block load_block(const std::uint32_t* p) { return {load(p), load(p + 4), load(p + 8), load(p + 12)}; }

inline void store_block(std::uint32_t* p, const block& x) {
  store(p, x.a);
  store(p + 4, x.b);
  store(p + 8, x.c);
  store(p + 12, x.d);
}

inline void xor_block(block& x, const std::uint32_t* p) {
  x.a = _mm_xor_si128(x.a, load(p));
  x.b = _mm_xor_si128(x.b, load(p + 4));
  x.c = _mm_xor_si128(x.c, load(p + 8));
  x.d = _mm_xor_si128(x.d, load(p + 12));
}

template <int n>
inline __m128i add_rotl(__m128i x, __m128i y) {
  const __m128i s = _mm_add_epi32(x, y);
  return _mm_or_si128(_mm_slli_epi32(s, n), _mm_srli_epi32(s, 32 - n));
}

// Salsa20/8 with its feed-forward. a holds the diagonal (0, 5, 10, 15), b
// (4, 9, 14, 3), c (8, 13, 2, 7) and d (12, 1, 6, 11): in a column round a,
// b, c and d are the four inputs of each lane's quarter round.
inline void salsa20_8(block& x) {
  __m128i a = x.a, b = x.b, c = x.c, d = x.d;
  for (int i = 0; i < 4; ++i) {
    b = _mm_xor_si128(b, add_rotl<7>(a, d));
    c = _mm_xor_si128(c, add_rotl<9>(b, a));
    d = _mm_xor_si128(d, add_rotl<13>(c, b));
    a = _mm_xor_si128(a, add_rotl<18>(d, c));
    // For the row round, d, c and b rotated by one, two and three lanes
    // line up as the second, third and fourth inputs.
    d = _mm_shuffle_epi32(d, 0x39);
    c = _mm_shuffle_epi32(c, 0x4e);
    b = _mm_shuffle_epi32(b, 0x93);
    d = _mm_xor_si128(d, add_rotl<7>(a, b));
    c = _mm_xor_si128(c, add_rotl<9>(d, a));
    b = _mm_xor_si128(b, add_rotl<13>(c, d));
    a = _mm_xor_si128(a, add_rotl<18>(b, c));
    d = _mm_shuffle_epi32(d, 0x93);
    c = _mm_shuffle_epi32(c, 0x4e);
    b = _mm_shuffle_epi32(b, 0x39);
  }
  x.a = _mm_add_epi32(x.a, a);
  x.b = _mm_add_epi32(x.b, b);
  x.c = _mm_add_epi32(x.c, c);
  x.d = _mm_add_epi32(x.d, d);
}

// out = BlockMix(in XOR mask), the mask skipped when null; out distinct
// from in and mask.
template <bool masked>
inline void block_mix(const std::uint32_t* in, const std::uint32_t* mask, std::uint32_t* out, std::size_t r) {
  const std::size_t last = (2 * r - 1) * 16;
  block x = load_block(in + last);
  if constexpr (masked) xor_block(x, mask + last);
  for (std::size_t i = 0; i < 2 * r; i += 2) {
    xor_block(x, in + i * 16);
    if constexpr (masked) xor_block(x, mask + i * 16);
    salsa20_8(x);
    store_block(out + (i / 2) * 16, x);
    xor_block(x, in + (i + 1) * 16);
    if constexpr (masked) xor_block(x, mask + (i + 1) * 16);
    salsa20_8(x);
    store_block(out + (r + i / 2) * 16, x);
  }
}

inline std::uint64_t integerify(const std::uint32_t* x, std::size_t r) {
  const std::uint32_t* last = x + (2 * r - 1) * 16;
  return std::uint64_t{last[slot_of_word0]} | (std::uint64_t{last[slot_of_word1]} << 32);
}

void romix(std::uint8_t* bytes, std::size_t r, std::uint64_t n, std::uint32_t* v, std::uint32_t* xy) {
  const std::size_t words = 32 * r;
  std::uint32_t* x = xy;
  std::uint32_t* y = xy + words;
  for (std::size_t k = 0; k < words; k += 16)
    for (int s = 0; s < 16; ++s) v[k + s] = load_le32(bytes + 4 * (k + diagonal_word[s]));
  // Each BlockMix reads the table entry just written and writes the next.
  for (std::uint64_t i = 0; i + 1 < n; ++i) block_mix<false>(v + i * words, nullptr, v + (i + 1) * words, r);
  block_mix<false>(v + (n - 1) * words, nullptr, x, r);
  for (std::uint64_t i = 0; i < n; ++i) {
    block_mix<true>(x, v + (integerify(x, r) & (n - 1)) * words, y, r);
    std::swap(x, y);
  }
  for (std::size_t k = 0; k < words; k += 16)
    for (int s = 0; s < 16; ++s) store_le32(bytes + 4 * (k + diagonal_word[s]), x[k + s]);
}

}  // namespace

romix_fn romix_sse2() { return romix; }

}  // namespace velkora::detail

#else

velkora::detail::romix_fn velkora::detail::romix_sse2() { return nullptr; }

#endif
