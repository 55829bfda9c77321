// Differential tests against OpenSSL's libcrypto over random inputs: every
// length 0..300 and some past several blocks, incremental calls split at
// random points, random key, salt, info and output lengths, and small
// scrypt parameters. The seed is printed; set
// VELKORA_TEST_SEED to replay a run.
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>

#include <algorithm>
#include <memory>

#include "cipher_support.h"
#include "crypto/hkdf_sha256.h"
#include "crypto/hmac_sha256.h"
#include "crypto/pbkdf2_sha256.h"
#include "crypto/scrypt.h"
#include "crypto/sha256.h"
#include "crypto/status.h"

namespace velkora::test {
namespace {

std::vector<std::size_t> lengths() {
  std::vector<std::size_t> out;
  for (std::size_t n = 0; n <= 300; ++n) out.push_back(n);
  for (std::size_t n : {511, 512, 513, 4095, 65537}) out.push_back(n);
  return out;
}

std::size_t below(std::mt19937_64& rng, std::size_t n) { return static_cast<std::size_t>(rng() % n); }

// Up to three cut points in 0..n, sorted, so pieces may be empty.
std::vector<std::size_t> random_cuts(std::mt19937_64& rng, std::size_t n) {
  std::vector<std::size_t> cuts(below(rng, 4));
  for (auto& c : cuts) c = below(rng, n + 1);
  std::sort(cuts.begin(), cuts.end());
  cuts.push_back(n);
  return cuts;
}

bytes openssl_sha256(const bytes& m) {
  bytes out(32);
  unsigned int n = 0;
  EVP_Digest(m.data(), m.size(), out.data(), &n, EVP_sha256(), nullptr);
  return out;
}

bytes openssl_hmac(const bytes& key, const bytes& m) {
  bytes out(32);
  unsigned int n = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), m.data(), m.size(), out.data(), &n);
  return out;
}

// OpenSSL takes a null pointer for a missing key or salt, so empty ones get
// a real address.
const std::uint8_t* nonnull(const bytes& b) {
  static const std::uint8_t none = 0;
  return b.empty() ? &none : b.data();
}

bytes openssl_hkdf(const bytes& salt, const bytes& ikm, const bytes& info, std::size_t n) {
  const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                        EVP_PKEY_CTX_free);
  bytes out(n);
  std::size_t out_n = n;
  if (EVP_PKEY_derive_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_salt(ctx.get(), nonnull(salt), static_cast<int>(salt.size())) != 1 ||
      EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), nonnull(ikm), static_cast<int>(ikm.size())) != 1 ||
      EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), nonnull(info), static_cast<int>(info.size())) != 1 ||
      EVP_PKEY_derive(ctx.get(), out.data(), &out_n) != 1 || out_n != n) {
    return {};
  }
  return out;
}

class AgainstOpenSslKdf : public ::testing::Test {
 protected:
  std::mt19937_64 rng{test_seed()};
};

TEST_F(AgainstOpenSslKdf, Sha256WholeAndSplitAtRandomPoints) {
  for (std::size_t n : lengths()) {
    const bytes m = random_bytes(rng, n);
    const bytes theirs = openssl_sha256(m);
    bytes ours(32);
    sha256(m.data(), m.size(), ours.data());
    ASSERT_EQ(ours, theirs) << "length " << n;

    sha256_state state;
    sha256_init(&state);
    std::size_t at = 0;
    for (std::size_t cut : random_cuts(rng, n)) {
      sha256_update(&state, m.data() + at, cut - at);
      at = cut;
    }
    sha256_final(&state, ours.data());
    ASSERT_EQ(ours, theirs) << "length " << n << " in pieces";
  }
}

TEST_F(AgainstOpenSslKdf, HmacWholeAndSplitAtRandomPoints) {
  for (std::size_t n : lengths()) {
    const bytes key = random_bytes(rng, below(rng, 200));  // short, one block and hashed keys
    const bytes m = random_bytes(rng, n);
    const bytes theirs = openssl_hmac(key, m);
    bytes ours(32);
    hmac_sha256(key.data(), key.size(), m.data(), m.size(), ours.data());
    ASSERT_EQ(ours, theirs) << "key " << key.size() << ", length " << n;

    hmac_sha256_state state;
    hmac_sha256_init(&state, key.data(), key.size());
    std::size_t at = 0;
    for (std::size_t cut : random_cuts(rng, n)) {
      hmac_sha256_update(&state, m.data() + at, cut - at);
      at = cut;
    }
    hmac_sha256_final(&state, ours.data());
    ASSERT_EQ(ours, theirs) << "key " << key.size() << ", length " << n << " in pieces";
  }
  for (std::size_t k : {63, 64, 65}) {
    const bytes key = random_bytes(rng, k);
    const bytes m = random_bytes(rng, 10);
    bytes ours(32);
    hmac_sha256(key.data(), key.size(), m.data(), m.size(), ours.data());
    ASSERT_EQ(ours, openssl_hmac(key, m)) << "key " << k;
  }
}

TEST_F(AgainstOpenSslKdf, Hkdf) {
  for (int round = 0; round < 400; ++round) {
    const bytes salt = random_bytes(rng, below(rng, 100));
    const bytes ikm = random_bytes(rng, below(rng, 100));
    const bytes info = random_bytes(rng, below(rng, 100));
    const std::size_t n = round < 10 ? hkdf_sha256_max_bytes - round : 1 + below(rng, 200);
    bytes ours(n);
    ASSERT_EQ(hkdf_sha256(salt.data(), salt.size(), ikm.data(), ikm.size(), info.data(), info.size(), ours.data(), n),
              crypto_ok);
    ASSERT_EQ(ours, openssl_hkdf(salt, ikm, info, n)) << "round " << round << ", length " << n;
  }
}

TEST_F(AgainstOpenSslKdf, Pbkdf2) {
  for (int round = 0; round < 300; ++round) {
    const bytes phrase = random_bytes(rng, below(rng, 100));
    const bytes salt = random_bytes(rng, below(rng, 100));
    const auto iterations = static_cast<std::uint32_t>(1 + below(rng, 40));
    const std::size_t n = 1 + below(rng, 200);
    bytes ours(n);
    bytes theirs(n);
    ASSERT_EQ(pbkdf2_hmac_sha256(phrase.data(), phrase.size(), salt.data(), salt.size(), iterations, ours.data(), n),
              crypto_ok);
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(phrase.data()), static_cast<int>(phrase.size()),
                                salt.data(), static_cast<int>(salt.size()), static_cast<int>(iterations),
                                EVP_sha256(), static_cast<int>(n), theirs.data()),
              1);
    ASSERT_EQ(ours, theirs) << "round " << round;
  }
}

TEST_F(AgainstOpenSslKdf, ScryptSmallParameters) {
  for (int round = 0; round < 60; ++round) {
    const bytes phrase = random_bytes(rng, below(rng, 80));
    const bytes salt = random_bytes(rng, below(rng, 80));
    const std::uint64_t n = std::uint64_t{2} << below(rng, 10);
    const auto r = static_cast<std::uint32_t>(1 + below(rng, 8));
    const auto p = static_cast<std::uint32_t>(1 + below(rng, 3));
    const std::size_t out_n = 1 + below(rng, 150);
    SCOPED_TRACE("N=" + std::to_string(n) + " r=" + std::to_string(r) + " p=" + std::to_string(p));
    bytes ours(out_n);
    bytes theirs(out_n);
    ASSERT_EQ(scrypt(phrase.data(), phrase.size(), salt.data(), salt.size(), n, r, p, ours.data(), out_n), crypto_ok);
    ASSERT_EQ(EVP_PBE_scrypt(reinterpret_cast<const char*>(phrase.data()), phrase.size(), salt.data(), salt.size(), n,
                             r, p, 0, theirs.data(), out_n),
              1);
    ASSERT_EQ(ours, theirs);
  }
}

}  // namespace
}  // namespace velkora::test
