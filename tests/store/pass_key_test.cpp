#include "store/pass_key.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velkora {
namespace {

using key_bytes = std::array<std::uint8_t, data_key_bytes>;

key_bytes key_of(std::string_view phrase) {
  derive_key(phrase);
  key_bytes k;
  std::copy(data_key, data_key + data_key_bytes, k.begin());
  return k;
}

std::string hex(const key_bytes& k) {
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : k) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// A phrase of n bytes whose bytes all differ from its neighbours'.
std::string phrase_of(int n, char first = 'a') {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
  return s;
}

// The bytes the generator contributed: key byte i XOR key byte i - len.
std::vector<std::uint8_t> generated_tail(const key_bytes& k, int len) {
  std::vector<std::uint8_t> g;
  for (int i = len; i < data_key_bytes; ++i) g.push_back(k[i] ^ k[i - len]);
  return g;
}

// Golden keys that pin the derivation and its two constants; computed by an
// independent Python implementation of the same steps.
struct golden {
  const char* phrase;
  const char* key_hex;
};

TEST(DeriveKey, MatchesGoldenKeys) {
  const golden cases[] = {
      {"", "5a848665d78dc9197ad0ae6496c4c400d5e3e943a9cb8f4f0191d3c3f06f62af"},
      {"a", "6115354e74ba90a2be2eda98de442e640e3a6a7456ad2f25917c017a80b9fe07"},
      {"password", "70617373776f72647a5f60b1357fe6310c35da2bd7ab364e3ea34871c36b6254"},
      {"\x83p\x83X\x83\x8f\x81[\x83h", "83708358838f815b8368255a804ac94329f4b1ae4f38327205b2f7e62b2461d4"},
      {"0123456789abcdefghijklmnopqrstuvwxyz", "a7a9abad3435363738396162636465666768696a6b6c6d6e6f70717273747576"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(key_of(c.phrase)), c.key_hex) << c.phrase;
}

struct length_case {
  int len;
  bool phrase_is_prefix;  // key bytes 0..min(len,32)-1 are the phrase itself
  bool uses_generator;
};

TEST(DeriveKey, PropertiesByPhraseLength) {
  const length_case cases[] = {
      {1, true, true},   {7, true, true},    {8, true, true},    {31, true, true},
      {32, true, false}, {33, false, false}, {40, false, false}, {41, false, false},
  };
  for (const auto& c : cases) {
    const std::string phrase = phrase_of(c.len);
    const key_bytes k = key_of(phrase);
    EXPECT_EQ(key_of(phrase), k) << c.len << ": deterministic";
    if (c.phrase_is_prefix) {
      EXPECT_EQ(std::string(k.begin(), k.begin() + std::min(c.len, 32)), phrase.substr(0, 32)) << c.len;
    }
    if (!c.uses_generator && c.len > 32) {
      // Folded: byte i + 32 added to byte i; the rest is the phrase.
      const int folded = std::min(c.len, 40) - 32;
      for (int i = 0; i < 32; ++i) {
        const auto expect = static_cast<std::uint8_t>(phrase[i] + (i < folded ? phrase[i + 32] : 0));
        EXPECT_EQ(k[i], expect) << c.len << " byte " << i;
      }
    }
  }
}

TEST(DeriveKey, EmptyPhraseIsTheSubstituteByteTyped) {
  const char substitute[] = {static_cast<char>(our_key_constants.empty_phrase_byte), '\0'};
  EXPECT_EQ(key_of(""), key_of(substitute));
}

TEST(DeriveKey, OnlyTheFirstFortyBytesCount) {
  const std::string forty = phrase_of(40);
  EXPECT_EQ(key_of(forty + "X"), key_of(forty));
  EXPECT_EQ(key_of(forty + std::string(100, 'Y')), key_of(forty));
}

TEST(DeriveKey, ThirtyThreeBytesDifferFromTheirFirstThirtyTwoOnlyInByteZero) {
  const std::string p = phrase_of(33);
  const key_bytes k33 = key_of(p);
  const key_bytes k32 = key_of(p.substr(0, 32));
  EXPECT_EQ(k33[0], static_cast<std::uint8_t>(p[0] + p[32]));
  EXPECT_TRUE(std::equal(k33.begin() + 1, k33.end(), k32.begin() + 1));
}

TEST(DeriveKey, PhraseStopsAtItsFirstNul) { EXPECT_EQ(key_of(std::string("abc\0def", 7)), key_of("abc")); }

TEST(DeriveKey, OfEightOrMoreBytesOnlyTheLastEightReachTheGeneratedTail) {
  for (int len : {9, 12, 20, 31}) {
    const std::string a = phrase_of(len);
    std::string b = a;
    b[0] = static_cast<char>(b[0] ^ 0x55);
    b[len - 9] = static_cast<char>(b[len - 9] ^ 0x0F);
    EXPECT_EQ(generated_tail(key_of(a), len), generated_tail(key_of(b), len)) << len;
  }
  for (int len : {8, 12, 20}) {
    const std::string a = phrase_of(len);
    std::string c = a;
    c[len - 8] = static_cast<char>(c[len - 8] ^ 0x01);
    EXPECT_NE(generated_tail(key_of(a), len), generated_tail(key_of(c), len)) << len;
  }
}

TEST(DeriveKey, OfFewerThanEightBytesEveryByteReachesTheTail) {
  for (int len : {1, 4, 7}) {
    const std::string a = phrase_of(len);
    std::string b = a;
    b[0] = static_cast<char>(b[0] ^ 0x01);
    EXPECT_NE(generated_tail(key_of(a), len), generated_tail(key_of(b), len)) << len;
  }
}

std::vector<int> stream(std::uint32_t seed, int n) {
  rnd_seed(seed);
  std::vector<int> bytes;
  for (int i = 0; i < n; ++i) bytes.push_back(rnd_byte());
  return bytes;
}

TEST(Generator, SeedsAgreeingInTheirLowEightBitsGiveTheSameBytes) {
  // Long enough to cross several refills, with seeds that wrap.
  EXPECT_EQ(stream(0x00000042u, 300), stream(0xFFFFFF42u, 300));
  EXPECT_EQ(stream(0x12345678u, 300), stream(0x87654378u, 300));
  EXPECT_NE(stream(0x00000042u, 300), stream(0x00000043u, 300));
}

TEST(Generator, BytesStayWithinZeroTo255) {
  for (int b : stream(0x80000000u, 1000)) {
    EXPECT_GE(b, 0);
    EXPECT_LE(b, 255);
  }
}

}  // namespace
}  // namespace velkora
