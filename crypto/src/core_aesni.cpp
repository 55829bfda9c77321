// Hardware core for x86-64 with AES-NI: constant-time, preferred wherever
// CPUID reports the instructions. Only the functions below are compiled for
// AES-NI (per-function target), so the rest of the program runs on any
// x86-64. Round keys come from the same big-endian schedules as the table
// core and are byte-swapped into registers per call.
#include "block_core.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <cpuid.h>
#include <immintrin.h>

#include "crypto/wipe.h"

#define VELKORA_AESNI __attribute__((target("aes,sse4.1")))

namespace velkora::detail {
namespace {

// CBC decryption is parallel; this many blocks keep both AES units busy.
constexpr std::size_t lanes = 8;

struct key_regs {
  __m128i k[15];
};

VELKORA_AESNI inline __m128i load(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

VELKORA_AESNI inline void store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

VELKORA_AESNI inline void load_keys(key_regs& regs, const std::uint32_t* rk, int rounds) {
  const __m128i swap = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
  for (int r = 0; r <= rounds; ++r) {
    regs.k[r] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rk + 4 * r)), swap);
  }
}

template <int R>
VELKORA_AESNI inline __m128i encrypt_rounds(__m128i x, const __m128i* k) {
#pragma GCC unroll 16
  for (int r = 1; r < R; ++r) x = _mm_aesenc_si128(x, k[r]);
  return x;
}

template <int R>
VELKORA_AESNI inline __m128i decrypt_rounds(__m128i x, const __m128i* k) {
#pragma GCC unroll 16
  for (int r = 1; r < R; ++r) x = _mm_aesdec_si128(x, k[r]);
  return x;
}

// The bodies below are class templates so that with_keys can pick R at run
// time; each runs with the round keys already in registers.
template <int R>
struct encrypt_one {
  VELKORA_AESNI static void run(const key_regs& regs, const std::uint8_t* in, std::uint8_t* out) {
    const __m128i* k = regs.k;
    store(out, _mm_aesenclast_si128(encrypt_rounds<R>(_mm_xor_si128(load(in), k[0]), k), k[R]));
  }
};

template <int R>
struct decrypt_one {
  VELKORA_AESNI static void run(const key_regs& regs, const std::uint8_t* in, std::uint8_t* out) {
    const __m128i* k = regs.k;
    store(out, _mm_aesdeclast_si128(decrypt_rounds<R>(_mm_xor_si128(load(in), k[0]), k), k[R]));
  }
};

// Serial by nature. The next block's plaintext and first round key are folded
// into a second aesenclast beside the one that yields the ciphertext, so the
// chain from block to block is the AES rounds alone.
template <int R>
struct cbc_encrypt_blocks {
  VELKORA_AESNI static void run(const key_regs& regs, std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                                std::size_t blocks) {
    if (blocks == 0) return;
    const __m128i* k = regs.k;
    const __m128i last_first = _mm_xor_si128(k[R], k[0]);
    __m128i x = _mm_xor_si128(_mm_xor_si128(load(in), load(iv)), k[0]);
    __m128i c;
    for (;;) {
      x = encrypt_rounds<R>(x, k);
      c = _mm_aesenclast_si128(x, k[R]);
      store(out, c);
      if (--blocks == 0) break;
      in += 16;
      out += 16;
      x = _mm_aesenclast_si128(x, _mm_xor_si128(last_first, load(in)));
    }
    store(iv, c);
  }
};

template <int R>
struct cbc_decrypt_blocks {
  VELKORA_AESNI static void run(const key_regs& regs, std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                                std::size_t blocks) {
    const __m128i* k = regs.k;
    __m128i v = load(iv);
    for (; blocks >= lanes; blocks -= lanes, in += 16 * lanes, out += 16 * lanes) {
      __m128i c[lanes];
      __m128i x[lanes];
      for (std::size_t i = 0; i < lanes; ++i) {
        c[i] = load(in + 16 * i);
        x[i] = _mm_xor_si128(c[i], k[0]);
      }
#pragma GCC unroll 16
      for (int r = 1; r < R; ++r) {
        const __m128i key = k[r];
        for (std::size_t i = 0; i < lanes; ++i) x[i] = _mm_aesdec_si128(x[i], key);
      }
      x[0] = _mm_aesdeclast_si128(x[0], _mm_xor_si128(k[R], v));
      for (std::size_t i = 1; i < lanes; ++i) {
        x[i] = _mm_aesdeclast_si128(x[i], _mm_xor_si128(k[R], c[i - 1]));
      }
      for (std::size_t i = 0; i < lanes; ++i) store(out + 16 * i, x[i]);
      v = c[lanes - 1];
    }
    for (; blocks > 0; --blocks, in += 16, out += 16) {
      const __m128i c = load(in);
      store(out, _mm_aesdeclast_si128(decrypt_rounds<R>(_mm_xor_si128(c, k[0]), k), _mm_xor_si128(k[R], v)));
      v = c;
    }
    store(iv, v);
  }
};

// Runs `Body<R>::run` with the round keys in registers, then wipes them.
template <template <int> class Body, typename... Args>
VELKORA_AESNI void with_keys(const std::uint32_t* rk, int rounds, Args... args) {
  key_regs regs;
  load_keys(regs, rk, rounds);
  switch (rounds) {
    case 10:
      Body<10>::run(regs, args...);
      break;
    case 12:
      Body<12>::run(regs, args...);
      break;
    default:
      Body<14>::run(regs, args...);
      break;
  }
  secure_wipe_object(regs);
}

void encrypt_block(const std::uint32_t* rk, int rounds, const std::uint8_t* in, std::uint8_t* out) {
  with_keys<encrypt_one>(rk, rounds, in, out);
}

void decrypt_block(const std::uint32_t* rk, int rounds, const std::uint8_t* in, std::uint8_t* out) {
  with_keys<decrypt_one>(rk, rounds, in, out);
}

void cbc_encrypt(const std::uint32_t* rk, int rounds, std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                 std::size_t blocks) {
  with_keys<cbc_encrypt_blocks>(rk, rounds, iv, in, out, blocks);
}

void cbc_decrypt(const std::uint32_t* rk, int rounds, std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                 std::size_t blocks) {
  with_keys<cbc_decrypt_blocks>(rk, rounds, iv, in, out, blocks);
}

// The AES-256 key expansion in registers. aesenclast of a register whose
// four words are one and the same word is SubWord of that word in each
// (ShiftRows moves bytes between equal columns), plus the round constant.
VELKORA_AESNI inline __m128i sub_rot_last_word(__m128i k, __m128i rcon) {
  return _mm_aesenclast_si128(_mm_shuffle_epi8(k, _mm_set1_epi32(0x0c0f0e0d)), rcon);
}

VELKORA_AESNI inline __m128i sub_last_word(__m128i k) {
  return _mm_aesenclast_si128(_mm_shuffle_epi32(k, 0xff), _mm_setzero_si128());
}

// Word i of the next round key of this parity: words 0..i of prev, XORed,
// then t.
VELKORA_AESNI inline __m128i next_round_key(__m128i prev, __m128i t) {
  prev = _mm_xor_si128(prev, _mm_slli_si128(prev, 4));
  prev = _mm_xor_si128(prev, _mm_slli_si128(prev, 8));
  return _mm_xor_si128(prev, t);
}

// L keys side by side: round keys 2j and 2j + 1 are made from the two
// before them just before their rounds, so the AES units always have
// independent work.
template <std::size_t L>
VELKORA_AESNI void encrypt_lanes_256(const std::uint8_t* keys, const std::uint8_t* in, std::uint8_t* out) {
  __m128i even[L], odd[L], x[L];
  for (std::size_t l = 0; l < L; ++l) {
    even[l] = load(keys + 32 * l);
    odd[l] = load(keys + 32 * l + 16);
    x[l] = _mm_aesenc_si128(_mm_xor_si128(load(in + 16 * l), even[l]), odd[l]);
  }
  int rcon = 1;
#pragma GCC unroll 7
  for (int j = 1; j <= 7; ++j, rcon <<= 1) {
    const __m128i rc = _mm_set1_epi32(rcon);
    for (std::size_t l = 0; l < L; ++l) even[l] = next_round_key(even[l], sub_rot_last_word(odd[l], rc));
    if (j == 7) break;
    for (std::size_t l = 0; l < L; ++l) {
      x[l] = _mm_aesenc_si128(x[l], even[l]);
      odd[l] = next_round_key(odd[l], sub_last_word(even[l]));
      x[l] = _mm_aesenc_si128(x[l], odd[l]);
    }
  }
  for (std::size_t l = 0; l < L; ++l) store(out + 16 * l, _mm_aesenclast_si128(x[l], even[l]));
  secure_wipe(even, sizeof even);
  secure_wipe(odd, sizeof odd);
  secure_wipe(x, sizeof x);
}

constexpr std::size_t key_lanes = 8;

void encrypt_per_key_256(const std::uint8_t* keys, const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
  for (; n >= key_lanes; n -= key_lanes, keys += 32 * key_lanes, in += 16 * key_lanes, out += 16 * key_lanes)
    encrypt_lanes_256<key_lanes>(keys, in, out);
  for (; n > 0; --n, keys += 32, in += 16, out += 16) encrypt_lanes_256<1>(keys, in, out);
}

bool cpu_has_aesni() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
  return (c & bit_AES) != 0 && (c & bit_SSSE3) != 0 && (c & bit_SSE4_1) != 0;
}

constexpr block_core core{encrypt_block, decrypt_block, cbc_encrypt, cbc_decrypt, encrypt_per_key_256};

}  // namespace

const block_core* hardware_core() {
  static const bool present = cpu_has_aesni();
  return present ? &core : nullptr;
}

}  // namespace velkora::detail

#else

namespace velkora::detail {
const block_core* hardware_core() { return nullptr; }
}  // namespace velkora::detail

#endif
