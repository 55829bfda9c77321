// The published vectors: SHA-256 (FIPS 180-4 examples, as in RFC 6234),
// HMAC-SHA-256 (RFC 4231), HKDF-SHA-256 (RFC 5869 A.1-A.3), PBKDF2 and
// scrypt (RFC 7914 sections 11 and 12). Incremental calls are fed the same
// inputs in pieces.
#include <algorithm>
#include <cstdlib>

#include "cipher_support.h"
#include "crypto/constant_time.h"
#include "crypto/hkdf_sha256.h"
#include "crypto/hmac_sha256.h"
#include "crypto/pbkdf2_sha256.h"
#include "crypto/scrypt.h"
#include "crypto/sha256.h"
#include "crypto/status.h"

namespace velkora::test {
namespace {

bytes repeated(std::uint8_t value, std::size_t n) { return bytes(n, value); }

bytes counting(std::uint8_t from, std::size_t n) {
  bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(from + i);
  return out;
}

bytes digest_of(const bytes& data) {
  bytes out(sha256_bytes);
  sha256(data.data(), data.size(), out.data());
  return out;
}

// The same through sha256_update, `piece` bytes at a time.
bytes digest_in_pieces(const bytes& data, std::size_t piece) {
  sha256_state state;
  sha256_init(&state);
  for (std::size_t at = 0; at < data.size(); at += piece)
    sha256_update(&state, data.data() + at, std::min(piece, data.size() - at));
  bytes out(sha256_bytes);
  sha256_final(&state, out.data());
  return out;
}

TEST(Sha256Vectors, FipsExamplesWholeAndInPieces) {
  const struct {
    bytes message;
    const char* digest;
  } cases[] = {
      {text("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {repeated('a', 1000000), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digest);
    EXPECT_EQ(to_hex(digest_of(c.message)), c.digest);
    for (std::size_t piece : {1, 3, 55, 64, 65, 1000}) EXPECT_EQ(to_hex(digest_in_pieces(c.message, piece)), c.digest);
  }
}

TEST(HmacSha256Vectors, Rfc4231AllCasesWholeAndSplit) {
  const struct {
    bytes key, data;
    const char* tag;  // case 5 is truncated to 128 bits: a prefix
  } cases[] = {
      {repeated(0x0b, 20), text("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {text("Jefe"), text("what do ya want for nothing?"),
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {repeated(0xaa, 20), repeated(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {counting(1, 25), repeated(0xcd, 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {repeated(0x0c, 20), text("Test With Truncation"), "a3b6167473100ee06e0c796c2955552b"},
      {repeated(0xaa, 131), text("Test Using Larger Than Block-Size Key - Hash Key First"),
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {repeated(0xaa, 131),
       text("This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
            "be hashed before being used by the HMAC algorithm."),
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::size_t hex_digits = std::char_traits<char>::length(c.tag);
    bytes whole(sha256_bytes);
    hmac_sha256(c.key.data(), c.key.size(), c.data.data(), c.data.size(), whole.data());
    EXPECT_EQ(to_hex(whole).substr(0, hex_digits), c.tag);

    hmac_sha256_state state;
    hmac_sha256_init(&state, c.key.data(), c.key.size());
    const std::size_t half = c.data.size() / 2;
    hmac_sha256_update(&state, c.data.data(), half);
    hmac_sha256_update(&state, c.data.data() + half, c.data.size() - half);
    bytes split(sha256_bytes);
    hmac_sha256_final(&state, split.data());
    EXPECT_EQ(to_hex(split).substr(0, hex_digits), c.tag);
  }
}

TEST(HkdfSha256Vectors, Rfc5869Cases1To3) {
  const struct {
    bytes ikm, salt, info;
    const char* prk;
    const char* okm;
  } cases[] = {
      {repeated(0x0b, 22), counting(0x00, 13), counting(0xf0, 10),
       "077709362c2e32df0ddc3f0dc47bba6390b6c73bb50f9c3122ec844ad7c2b3e5",
       "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
      {counting(0x00, 80), counting(0x60, 80), counting(0xb0, 80),
       "06a6b88c5853361a06104c9ceb35b45cef760014904671014a193f40c15fc244",
       "b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c59045a99cac7827271cb41c65e590e09da3275600c2"
       "f09b8367793a9aca3db71cc30c58179ec3e87c14c01d5c1f3434f1d87"},
      {repeated(0x0b, 22), {}, {}, "19ef24a32c717b167f33a91d6f648bdf96596776afdb6377ac434c1c293ccb04",
       "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prk);
    bytes prk(sha256_bytes);
    hkdf_sha256_extract(c.salt.data(), c.salt.size(), c.ikm.data(), c.ikm.size(), prk.data());
    EXPECT_EQ(to_hex(prk), c.prk);
    bytes okm(std::char_traits<char>::length(c.okm) / 2);
    ASSERT_EQ(hkdf_sha256_expand(prk.data(), c.info.data(), c.info.size(), okm.data(), okm.size()), crypto_ok);
    EXPECT_EQ(to_hex(okm), c.okm);
    bytes one_call(okm.size());
    ASSERT_EQ(hkdf_sha256(c.salt.data(), c.salt.size(), c.ikm.data(), c.ikm.size(), c.info.data(), c.info.size(),
                          one_call.data(), one_call.size()),
              crypto_ok);
    EXPECT_EQ(one_call, okm);
  }
}

TEST(Pbkdf2Sha256Vectors, Rfc7914Section11) {
  const struct {
    const char* phrase;
    const char* salt;
    std::uint32_t iterations;
    const char* out;
  } cases[] = {
      {"passwd", "salt", 1,
       "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30"
       "bd509112041d3a19783"},
      {"Password", "NaCl", 80000,
       "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d"
       "078478f62b397f33c8d"},
  };
  for (const auto& c : cases) {
    const bytes phrase = text(c.phrase);
    const bytes salt = text(c.salt);
    bytes out(64);
    ASSERT_EQ(pbkdf2_hmac_sha256(phrase.data(), phrase.size(), salt.data(), salt.size(), c.iterations, out.data(),
                                 out.size()),
              crypto_ok);
    EXPECT_EQ(to_hex(out), c.out) << c.phrase;
  }
}

struct scrypt_vector {
  const char* phrase;
  const char* salt;
  std::uint64_t n;
  std::uint32_t r, p;
  const char* out;
};

const scrypt_vector cheap_scrypt_vectors[] = {
    {"", "", 16, 1, 1,
     "77d6576238657b203b19ca42c18a0497f16b4844e3074ae8dfdffa3fede21442fcd0069ded0948f8326a753a0fc81f17e8d3e0fb2e0d3628c"
     "f35e20c38d18906"},
    {"password", "NaCl", 1024, 8, 16,
     "fdbabe1c9d3472007856e7190d01e9fe7c6ad7cbc8237830e77376634b3731622eaf30d92e22a3886ff109279d9830dac727afb94a83ee6d8"
     "360cbdfa2cc0640"},
    {"pleaseletmein", "SodiumChloride", 16384, 8, 1,
     "7023bdcb3afd7348461c06cd81fd38ebfda8fbba904f8e3ea9b543f6545da1f2d5432955613f0fcf62d49705242a9af9e61e85dc0d651e40d"
     "fcf017b45575887"},
};

// 1 GiB of memory: run only when VELKORA_SLOW_TESTS is set.
const scrypt_vector costly_scrypt_vector = {
    "pleaseletmein", "SodiumChloride", 1048576, 8, 1,
    "2101cb9b6a511aaeaddbbe09cf70f881ec568d574a2ffd4dabe5ee9820adaa478e56fd8f4ba5d09ffa1c6d927c40f4c337304049e8a952fbc"
    "bf45c6fa77a41a4"};

std::string derive(const scrypt_vector& v) {
  const bytes phrase = text(v.phrase);
  const bytes salt = text(v.salt);
  bytes out(64);
  const int code = scrypt(phrase.data(), phrase.size(), salt.data(), salt.size(), v.n, v.r, v.p, out.data(), out.size());
  return code == crypto_ok ? to_hex(out) : "code " + std::to_string(code);
}

TEST(ScryptVectors, Rfc7914Section12) {
  for (const scrypt_vector& v : cheap_scrypt_vectors) EXPECT_EQ(derive(v), v.out) << "N=" << v.n;
}

TEST(ScryptVectors, Rfc7914Section12OneGibibyteCase) {
  if (std::getenv("VELKORA_SLOW_TESTS") == nullptr) GTEST_SKIP() << "needs 1 GiB; set VELKORA_SLOW_TESTS=1";
  EXPECT_EQ(derive(costly_scrypt_vector), costly_scrypt_vector.out);
}

TEST(EqualInConstantTime, ComparesEveryByte) {
  const bytes a = counting(1, 40);
  EXPECT_TRUE(equal_in_constant_time(a.data(), a.data(), 0));
  EXPECT_TRUE(equal_in_constant_time(a.data(), bytes(a).data(), a.size()));
  for (std::size_t at : {0, 1, 17, 39}) {
    for (std::uint8_t flip : {0x01, 0x80}) {
      bytes b = a;
      b[at] ^= flip;
      EXPECT_FALSE(equal_in_constant_time(a.data(), b.data(), a.size())) << at;
    }
  }
}

}  // namespace
}  // namespace velkora::test
