// Portable table core: four round tables per direction, two rounds per loop
// turn. Table indices depend on key and data, so this core is not
// constant-time; it runs only where the processor lacks AES instructions.
#include "aes_tables.h"
#include "be_words.h"
#include "block_core.h"
#include "crypto/rijndael.h"
#include "crypto/wipe.h"

namespace velkora::detail {
namespace {

struct words {
  std::uint32_t w0, w1, w2, w3;
};

inline std::uint32_t byte0(std::uint32_t w) { return w >> 24; }
inline std::uint32_t byte1(std::uint32_t w) { return (w >> 16) & 0xff; }
inline std::uint32_t byte2(std::uint32_t w) { return (w >> 8) & 0xff; }
inline std::uint32_t byte3(std::uint32_t w) { return w & 0xff; }

using round_tables = std::uint32_t[4][256];
using sbox_table = std::uint32_t[256];

// One output column of a full round: the four look-ups cover (Inv)SubBytes
// and (Inv)MixColumns, the argument order the row shift; then AddRoundKey.
inline std::uint32_t column(const round_tables& t, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                            std::uint32_t k) {
  return t[0][byte0(a)] ^ t[1][byte1(b)] ^ t[2][byte2(c)] ^ t[3][byte3(d)] ^ k;
}

// The last round has no (Inv)MixColumns: each S-box byte is masked into place.
inline std::uint32_t column(const sbox_table& s, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                            std::uint32_t k) {
  return (s[byte0(a)] & 0xff000000u) ^ (s[byte1(b)] & 0x00ff0000u) ^ (s[byte2(c)] & 0x0000ff00u) ^
         (s[byte3(d)] & 0x000000ffu) ^ k;
}

// ShiftRows moves row r left by r columns; InvShiftRows moves it right.
template <typename Table>
inline words forward_round(const Table& t, const words& s, const std::uint32_t* k) {
  return {column(t, s.w0, s.w1, s.w2, s.w3, k[0]), column(t, s.w1, s.w2, s.w3, s.w0, k[1]),
          column(t, s.w2, s.w3, s.w0, s.w1, k[2]), column(t, s.w3, s.w0, s.w1, s.w2, k[3])};
}

template <typename Table>
inline words inverse_round(const Table& t, const words& s, const std::uint32_t* k) {
  return {column(t, s.w0, s.w3, s.w2, s.w1, k[0]), column(t, s.w1, s.w0, s.w3, s.w2, k[1]),
          column(t, s.w2, s.w1, s.w0, s.w3, k[2]), column(t, s.w3, s.w2, s.w1, s.w0, k[3])};
}

// `s` has had the first round key added already.
inline words encrypt_words(words s, const std::uint32_t* rk, int rounds) {
  for (int r = rounds / 2;; rk += 8) {
    const words t = forward_round(tables.te, s, rk + 4);
    if (--r == 0) return forward_round(tables.te4, t, rk + 8);
    s = forward_round(tables.te, t, rk + 8);
  }
}

inline words decrypt_words(words s, const std::uint32_t* rk, int rounds) {
  for (int r = rounds / 2;; rk += 8) {
    const words t = inverse_round(tables.td, s, rk + 4);
    if (--r == 0) return inverse_round(tables.td4, t, rk + 8);
    s = inverse_round(tables.td, t, rk + 8);
  }
}

inline words load_block(const std::uint8_t* p) {
  return {load_be32(p), load_be32(p + 4), load_be32(p + 8), load_be32(p + 12)};
}

inline void store_block(std::uint8_t* p, const words& s) {
  store_be32(p, s.w0);
  store_be32(p + 4, s.w1);
  store_be32(p + 8, s.w2);
  store_be32(p + 12, s.w3);
}

inline words xor_words(const words& a, const words& b) { return {a.w0 ^ b.w0, a.w1 ^ b.w1, a.w2 ^ b.w2, a.w3 ^ b.w3}; }

inline words first_key(const std::uint32_t* rk) { return {rk[0], rk[1], rk[2], rk[3]}; }

void encrypt_block(const std::uint32_t* rk, int rounds, const std::uint8_t* in, std::uint8_t* out) {
  store_block(out, encrypt_words(xor_words(load_block(in), first_key(rk)), rk, rounds));
}

void decrypt_block(const std::uint32_t* rk, int rounds, const std::uint8_t* in, std::uint8_t* out) {
  store_block(out, decrypt_words(xor_words(load_block(in), first_key(rk)), rk, rounds));
}

void cbc_encrypt(const std::uint32_t* rk, int rounds, std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                 std::size_t blocks) {
  const words k0 = first_key(rk);
  words v = load_block(iv);
  for (std::size_t i = 0; i < blocks; ++i, in += 16, out += 16) {
    v = encrypt_words(xor_words(xor_words(load_block(in), v), k0), rk, rounds);
    store_block(out, v);
  }
  store_block(iv, v);
}

void cbc_decrypt(const std::uint32_t* rk, int rounds, std::uint8_t iv[16], const std::uint8_t* in, std::uint8_t* out,
                 std::size_t blocks) {
  const words k0 = first_key(rk);
  words v = load_block(iv);
  for (std::size_t i = 0; i < blocks; ++i, in += 16, out += 16) {
    const words c = load_block(in);
    store_block(out, xor_words(decrypt_words(xor_words(c, k0), rk, rounds), v));
    v = c;
  }
  store_block(iv, v);
}

void encrypt_per_key_256(const std::uint8_t* keys, const std::uint8_t* in, std::uint8_t* out, std::size_t n) {
  std::uint32_t rk[round_key_words];
  for (std::size_t i = 0; i < n; ++i, keys += 32, in += 16, out += 16) {
    const int rounds = expand_encrypt_key(rk, keys, 256);
    encrypt_block(rk, rounds, in, out);
  }
  secure_wipe(rk, sizeof rk);
}

constexpr block_core core{encrypt_block, decrypt_block, cbc_encrypt, cbc_decrypt, encrypt_per_key_256};

}  // namespace

const block_core& table_core() { return core; }

}  // namespace velkora::detail
