// What the key derivations refuse, in the order they check, and that a
// refused call writes nothing; the memory count scrypt promises to stay in.
#include <algorithm>
#include <limits>
#include <vector>

#include "cipher_support.h"
#include "crypto/hkdf_sha256.h"
#include "crypto/pbkdf2_sha256.h"
#include "crypto/scrypt.h"
#include "crypto/status.h"

namespace velkora::test {
namespace {

constexpr std::uint8_t sentinel = 0xa5;
constexpr std::uint64_t most_output = std::uint64_t{0xffffffffu} * 32;
constexpr std::uint64_t two_to(int k) { return std::uint64_t{1} << k; }

const std::uint8_t some_bytes[4] = {1, 2, 3, 4};

// Which buffers a row passes as null; lengths stay as given.
struct nulls {
  bool phrase = false, salt = false, out = false;
};

struct scrypt_case {
  const char* what;
  nulls null;
  std::size_t phrase_bytes;
  std::uint64_t n;
  std::uint32_t r, p;
  std::size_t out_bytes;
  int expected;
};

const scrypt_case scrypt_cases[] = {
    {"out null", {.phrase = true, .out = true}, 4, 0, 0, 0, 0, bad_buffer},
    {"phrase null with a length", {.phrase = true}, 4, 0, 0, 0, 0, bad_buffer},
    {"salt null with a length", {.salt = true}, 4, 0, 0, 0, 0, bad_buffer},
    {"no output", {}, 4, 3, 0, 0, 0, bad_length},
    {"output past (2^32-1)*32", {}, 4, 3, 0, 0, most_output + 1, bad_length},
    {"N 0", {}, 4, 0, 8, 1, 32, bad_cost},
    {"N 1", {}, 4, 1, 8, 1, 32, bad_cost},
    {"N not a power of two", {}, 4, 24, 8, 1, 32, bad_cost},
    {"N 2^64-1", {}, 4, std::numeric_limits<std::uint64_t>::max(), 8, 1, 32, bad_cost},
    {"r 0", {}, 4, 16, 0, 1, 32, bad_cost},
    {"p 0", {}, 4, 16, 8, 0, 32, bad_cost},
    {"r*p 2^30", {}, 4, 16, 1u << 15, 1u << 15, 32, bad_cost},
    {"p 2^30 with r 1", {}, 4, 16, 1, 1u << 30, 32, bad_cost},
    {"N 2^16 with r 1", {}, 4, two_to(16), 1, 1, 32, bad_cost},
    {"N 2^32 with r 2", {}, 4, two_to(32), 2, 1, 32, bad_cost},
    {"N 2^48 with r 3", {}, 4, two_to(48), 3, 1, 32, bad_cost},
    {"128 r (N + p + 2) past 64 bits", {}, 4, two_to(62), 1u << 16, 1, 32, no_memory},
};

TEST(ScryptParameters, RefusedInOrderWritingNothing) {
  for (const scrypt_case& c : scrypt_cases) {
    for (bool own_memory : {false, true}) {
      bytes out(64, sentinel);
      std::vector<std::uint32_t> work(64, 0xa5a5a5a5u);
      const std::uint8_t* phrase = c.null.phrase ? nullptr : some_bytes;
      const std::uint8_t* salt = c.null.salt ? nullptr : some_bytes;
      std::uint8_t* to = c.null.out ? nullptr : out.data();
      const int code = own_memory ? scrypt_in(work.data(), work.size() * 4, phrase, c.phrase_bytes, salt, 4, c.n, c.r,
                                              c.p, to, c.out_bytes)
                                  : scrypt(phrase, c.phrase_bytes, salt, 4, c.n, c.r, c.p, to, c.out_bytes);
      EXPECT_EQ(code, c.expected) << c.what << (own_memory ? " (scrypt_in)" : "");
      EXPECT_EQ(out, bytes(64, sentinel)) << c.what;
      EXPECT_EQ(work, std::vector<std::uint32_t>(64, 0xa5a5a5a5u)) << c.what;
    }
  }
}

TEST(ScryptParameters, CallersMemoryMustHoldTheCountAndIsZerosAfterwards) {
  const std::uint64_t needed = scrypt_memory_bytes(16, 2, 3);
  std::vector<std::uint32_t> work(needed / 4 + 1, 0xa5a5a5a5u);
  bytes out(16, sentinel);
  EXPECT_EQ(scrypt_in(nullptr, 0, nullptr, 0, nullptr, 0, 16, 2, 3, nullptr, 0), bad_buffer);
  EXPECT_EQ(scrypt_in(work.data(), needed - 4, nullptr, 0, nullptr, 0, 16, 2, 3, out.data(), out.size()), no_memory);
  EXPECT_EQ(out, bytes(16, sentinel));
  ASSERT_EQ(scrypt_in(work.data(), needed, nullptr, 0, nullptr, 0, 16, 2, 3, out.data(), out.size()), crypto_ok);
  bytes allocated(16);
  ASSERT_EQ(scrypt(nullptr, 0, nullptr, 0, 16, 2, 3, allocated.data(), allocated.size()), crypto_ok);
  EXPECT_EQ(out, allocated);
  EXPECT_EQ(std::count(work.begin(), work.end() - 1, 0u), static_cast<std::ptrdiff_t>(needed / 4));
  EXPECT_EQ(work.back(), 0xa5a5a5a5u);  // nothing past the count
}

TEST(ScryptParameters, EmptyPhraseAndSaltMayBeNull) {
  bytes out(8);
  EXPECT_EQ(scrypt(nullptr, 0, nullptr, 0, 16, 1, 1, out.data(), out.size()), crypto_ok);
}

TEST(ScryptParameters, MemoryCountIsZeroExactlyWhenRefused) {
  const struct {
    std::uint64_t n;
    std::uint32_t r, p;
    std::uint64_t bytes;
  } cases[] = {
      {16, 1, 1, 128 * 19},
      {two_to(15), 1, 1, 128 * (two_to(15) + 3)},  // the largest N for r 1
      {two_to(31), 2, 1, 256 * (two_to(31) + 3)},
      {scrypt_default_n, scrypt_default_r, scrypt_default_p,
       128 * scrypt_default_r * (scrypt_default_n + scrypt_default_p + 2)},
      {16, 1, (1u << 30) - 1, 128 * (16 + two_to(30) + 1)},  // the largest p for r 1
      {two_to(57), 1u << 16, 1, 0},                          // 2^80 bytes
      {two_to(63), 8, 1, 0},
      {24, 8, 1, 0},
      {two_to(16), 1, 1, 0},
      {16, 0, 1, 0},
      {16, 1, 0, 0},
      {16, 1u << 15, 1u << 15, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scrypt_memory_bytes(c.n, c.r, c.p), c.bytes) << "N=" << c.n << " r=" << c.r << " p=" << c.p;
  // The proposed defaults must honour their own floor.
  EXPECT_GE(scrypt_memory_bytes(scrypt_default_n, scrypt_default_r, scrypt_default_p), two_to(26));
}

TEST(Pbkdf2Parameters, RefusedInOrderWritingNothing) {
  const struct {
    const char* what;
    nulls null;
    std::size_t phrase_bytes;
    std::uint32_t iterations;
    std::size_t out_bytes;
    int expected;
  } cases[] = {
      {"out null", {.out = true}, 4, 1, 8, bad_buffer},
      {"phrase null with a length", {.phrase = true}, 4, 1, 8, bad_buffer},
      {"salt null with a length", {.salt = true}, 4, 1, 8, bad_buffer},
      {"no iterations", {}, 4, 0, 0, bad_cost},
      {"no output", {}, 4, 1, 0, bad_length},
      {"output past (2^32-1)*32", {}, 4, 1, most_output + 1, bad_length},
      {"empty phrase, null", {.phrase = true}, 0, 1, 8, crypto_ok},
  };
  for (const auto& c : cases) {
    bytes out(8, sentinel);
    const int code =
        pbkdf2_hmac_sha256(c.null.phrase ? nullptr : some_bytes, c.phrase_bytes, c.null.salt ? nullptr : some_bytes, 4,
                           c.iterations, c.null.out ? nullptr : out.data(), c.out_bytes);
    EXPECT_EQ(code, c.expected) << c.what;
    if (code != crypto_ok) {
      EXPECT_EQ(out, bytes(8, sentinel)) << c.what;
    }
  }
}

TEST(HkdfParameters, RefusedWritingNothing) {
  const std::uint8_t prk[32] = {};
  const struct {
    const char* what;
    nulls null;  // phrase stands for the pseudorandom key, salt for info
    std::size_t out_bytes;
    int expected;
  } cases[] = {
      {"key null", {.phrase = true}, 8, bad_buffer},
      {"out null", {.out = true}, 8, bad_buffer},
      {"info null with a length", {.salt = true}, 8, bad_buffer},
      {"no output", {}, 0, bad_length},
      {"past 255 blocks", {}, hkdf_sha256_max_bytes + 1, bad_length},
      {"exactly 255 blocks", {}, hkdf_sha256_max_bytes, crypto_ok},
  };
  for (const auto& c : cases) {
    bytes out(hkdf_sha256_max_bytes + 1, sentinel);
    const int code = hkdf_sha256_expand(c.null.phrase ? nullptr : prk, c.null.salt ? nullptr : some_bytes, 4,
                                        c.null.out ? nullptr : out.data(), c.out_bytes);
    EXPECT_EQ(code, c.expected) << c.what;
    if (code != crypto_ok) {
      EXPECT_EQ(out, bytes(out.size(), sentinel)) << c.what;
    }
  }
}

}  // namespace
}  // namespace velkora::test
