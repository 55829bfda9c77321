/*
 * Expands a 128, 192 or 256 bit AES key into round key words. The decryption schedule is the
 * encryption schedule with its round keys reversed and the inner ones transformed, so a core can
 * walk either one forwards.
 */
#include "aes_tables.h"
#include "be_words.h"
#include "crypto/rijndael.h"

namespace velkora {
namespace {

using detail::tables;

std::uint32_t sub_word(std::uint32_t w) {
  // Each mask keeps the copy of the S-box byte already in its place, so no shift is needed.
  return (tables.te4[w >> 24] & 0xff000000u) ^ (tables.te4[(w >> 16) & 0xff] & 0x00ff0000u) ^
         (tables.te4[(w >> 8) & 0xff] & 0x0000ff00u) ^ (tables.te4[w & 0xff] & 0x000000ffu);
}

std::uint32_t rot_word(std::uint32_t w) { return (w << 8) | (w >> 24); }

// The table entries already include InvSubBytes, so S is applied first.
std::uint32_t inv_mix_column(std::uint32_t w) {
  const auto& td = tables.td;
  const auto& s = tables.te4;
  return td[0][s[w >> 24] & 0xff] ^ td[1][s[(w >> 16) & 0xff] & 0xff] ^ td[2][s[(w >> 8) & 0xff] & 0xff] ^
         td[3][s[w & 0xff] & 0xff];
}

bool valid_key_bits(int key_bits) { return key_bits == 128 || key_bits == 192 || key_bits == 256; }

}  // namespace

int expand_encrypt_key(std::uint32_t round_keys[round_key_words], const std::uint8_t* key, int key_bits) {
  if (!valid_key_bits(key_bits)) return 0;
  const int nk = key_bits / 32;
  const int rounds = nk + 6;
  // One round key more than rounds: 128 bits give 10 rounds and 44 words, 256 bits give 14 and 60.
  const int words = 4 * (rounds + 1);
  for (int i = 0; i < nk; ++i) round_keys[i] = detail::load_be32(key + 4 * i);
  std::uint32_t rcon = 0x01;
  for (int i = nk; i < words; ++i) {
    std::uint32_t temp = round_keys[i - 1];
    if (i % nk == 0) {
      temp = sub_word(rot_word(temp)) ^ (rcon << 24);
      // Doubling is in the AES field, not plain shifting: a 128-bit key uses ten constants, and
      // the ninth, after 0x80, is 0x1b.
      rcon = detail::gf_mul(static_cast<std::uint8_t>(rcon), 2);
    } else if (nk > 6 && i % nk == 4) {
      temp = sub_word(temp);
    }
    round_keys[i] = round_keys[i - nk] ^ temp;
  }
  return rounds;
}

int expand_decrypt_key(std::uint32_t round_keys[round_key_words], const std::uint8_t* key, int key_bits) {
  const int rounds = expand_encrypt_key(round_keys, key, key_bits);
  // Whole round keys swap and their four words keep their order. A refused size gives 0 rounds,
  // and neither loop then runs.
  for (int i = 0, j = 4 * rounds; i < j; i += 4, j -= 4) {
    for (int k = 0; k < 4; ++k) {
      const std::uint32_t w = round_keys[i + k];
      round_keys[i + k] = round_keys[j + k];
      round_keys[j + k] = w;
    }
  }
  // The first and last round keys stay as they are, since no InvMixColumns applies to the state at
  // those two steps.
  for (int i = 4; i < 4 * rounds; ++i) round_keys[i] = inv_mix_column(round_keys[i]);
  return rounds;
}

}  // namespace velkora
