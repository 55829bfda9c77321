// Round tables of the table core and the key schedule, computed at compile
// time from the FIPS-197 definition of the S-box (inverse in GF(2^8) followed
// by the affine map), so no table is typed in by hand.
//
// Words are big-endian: te[0][x] holds the MixColumns column of S(x) as
// bytes 2·S, S, S, 3·S from the most significant end; te[k] is te[0] rotated
// right by 8·k bits. td likewise with InvS(x) and the bytes e, 9, d, b.
// te4 and td4 hold S(x) and InvS(x) spread over all four bytes.
#pragma once

#include <array>
#include <cstdint>

namespace velkora::detail {

constexpr std::uint8_t gf_mul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  while (b != 0) {
    if (b & 1) product ^= a;
    a = static_cast<std::uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
    b >>= 1;
  }
  return product;
}

// x^254 is the multiplicative inverse in GF(2^8), with 0 mapping to 0.
constexpr std::uint8_t gf_inverse(std::uint8_t x) {
  std::uint8_t result = 1;
  std::uint8_t square = x;
  for (unsigned e = 254; e != 0; e >>= 1) {
    if (e & 1) result = gf_mul(result, square);
    square = gf_mul(square, square);
  }
  return result;
}

constexpr std::uint8_t rotl8(std::uint8_t x, int n) { return static_cast<std::uint8_t>((x << n) | (x >> (8 - n))); }

constexpr std::uint8_t sub_byte(std::uint8_t x) {
  const std::uint8_t b = gf_inverse(x);
  return static_cast<std::uint8_t>(b ^ rotl8(b, 1) ^ rotl8(b, 2) ^ rotl8(b, 3) ^ rotl8(b, 4) ^ 0x63);
}

constexpr std::uint32_t rotr32(std::uint32_t x, int n) { return n == 0 ? x : (x >> n) | (x << (32 - n)); }

constexpr std::uint32_t column(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

struct alignas(64) aes_tables {
  std::uint32_t te[4][256];
  std::uint32_t td[4][256];
  std::uint32_t te4[256];
  std::uint32_t td4[256];
};

constexpr aes_tables make_aes_tables() {
  aes_tables t{};
  std::array<std::uint8_t, 256> inv_s{};
  for (int x = 0; x < 256; ++x) {
    inv_s[sub_byte(static_cast<std::uint8_t>(x))] = static_cast<std::uint8_t>(x);
  }
  for (int x = 0; x < 256; ++x) {
    const std::uint8_t s = sub_byte(static_cast<std::uint8_t>(x));
    const std::uint8_t i = inv_s[x];
    const std::uint32_t te0 = column(gf_mul(s, 2), s, s, gf_mul(s, 3));
    const std::uint32_t td0 = column(gf_mul(i, 14), gf_mul(i, 9), gf_mul(i, 13), gf_mul(i, 11));
    for (int k = 0; k < 4; ++k) {
      t.te[k][x] = rotr32(te0, 8 * k);
      t.td[k][x] = rotr32(td0, 8 * k);
    }
    t.te4[x] = s * 0x01010101u;
    t.td4[x] = i * 0x01010101u;
  }
  return t;
}

inline constexpr aes_tables tables = make_aes_tables();

}  // namespace velkora::detail
