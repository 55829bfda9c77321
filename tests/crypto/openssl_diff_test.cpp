// Differential test against OpenSSL's libcrypto: random keys and messages of
// every length 0..300 plus some long ones, all three key sizes, both
// directions, and random ciphertexts whose padding both must judge alike.
// The seed is printed; set VELKORA_TEST_SEED to replay a run.
#include <openssl/evp.h>

#include <memory>

#include "cipher_support.h"

namespace velkora::test {
namespace {

const EVP_CIPHER* openssl_cipher(std::size_t key_size) {
  switch (key_size) {
    case 16:
      return EVP_aes_128_cbc();
    case 24:
      return EVP_aes_192_cbc();
    default:
      return EVP_aes_256_cbc();
  }
}

// OpenSSL CBC with PKCS#7 from a zero vector; code -8 when padding fails.
padded_result openssl_cbc(bool encrypt, const bytes& key, const bytes& in) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  const std::uint8_t iv[16] = {};
  bytes out(in.size() + 32);
  int n = 0;
  int final_n = 0;
  if (EVP_CipherInit_ex(ctx.get(), openssl_cipher(key.size()), nullptr, key.data(), iv, encrypt ? 1 : 0) != 1 ||
      EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1) {
    return {-100, {}};
  }
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &final_n) != 1) return {bad_data, {}};
  out.resize(static_cast<std::size_t>(n + final_n));
  return {static_cast<int>(out.size()), out};
}

std::vector<std::size_t> lengths() {
  std::vector<std::size_t> out;
  for (std::size_t n = 0; n <= 300; ++n) out.push_back(n);
  for (std::size_t n : {1000, 4095, 12288, 12300, 12304, 65537, 1 << 20}) out.push_back(n);
  return out;
}

class AgainstOpenSsl : public CoreTest {
 protected:
  std::mt19937_64 rng{test_seed()};
};

TEST_P(AgainstOpenSsl, PaddedEncryptionAndDecryptionAgree) {
  for (std::size_t key_size : {16, 24, 32}) {
    for (std::size_t n : lengths()) {
      const bytes key = random_bytes(rng, key_size);
      const bytes msg = random_bytes(rng, n);
      SCOPED_TRACE("key bytes " + std::to_string(key_size) + ", length " + std::to_string(n));
      const key_pair keys(key);
      const padded_result ours = encrypt_zero_iv(keys, msg);
      const padded_result theirs = openssl_cbc(true, key, msg);
      if (n == 0) {
        EXPECT_EQ(ours.code, 0);  // no work for empty input, unlike OpenSSL's lone padding block
      } else {
        ASSERT_EQ(ours.code, theirs.code);
        ASSERT_TRUE(ours.data == theirs.data);
      }
      const padded_result back = decrypt_zero_iv(keys, theirs.data);
      ASSERT_EQ(back.code, static_cast<int>(n));
      ASSERT_TRUE(back.data == msg);
    }
  }
}

// Sets the next-to-last block so the last plaintext block ends in `count`
// bytes of value `pad`, with one of them possibly spoiled.
void shape_padding(const key_pair& keys, bytes& ct, int pad, int count, int spoil_at) {
  std::uint8_t* prev = ct.data() + ct.size() - 32;
  std::uint8_t t[16];
  decrypt_block(keys.dec.round_keys, keys.dec.rounds, ct.data() + ct.size() - 16, t);
  for (int i = 16 - count; i < 16; ++i) {
    const int want = i == spoil_at ? pad ^ 0x40 : pad;
    prev[i] = static_cast<std::uint8_t>(t[i] ^ want);
  }
}

TEST_P(AgainstOpenSsl, RandomCiphertextsArePaddedOrRejectedAlike) {
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    const bytes key = random_bytes(rng, 32);
    const key_pair keys(key);
    bytes ct = random_bytes(rng, 16 * (2 + rng() % 6));
    if (round % 3 != 0) {
      const int pad = static_cast<int>(rng() % 18);  // 0 and 17 must fail
      const int count = pad == 0 || pad > 16 ? 1 : pad;
      const int spoil_at = round % 3 == 2 ? static_cast<int>(16 - count + rng() % count) : -1;
      shape_padding(keys, ct, pad, count, spoil_at);
    }
    const padded_result ours = decrypt_zero_iv(keys, ct);
    const padded_result theirs = openssl_cbc(false, key, ct);
    ASSERT_EQ(ours.code, theirs.code) << "round " << round;
    ASSERT_TRUE(ours.data == theirs.data) << "round " << round;
    accepted += ours.code >= 0;
  }
  EXPECT_GT(accepted, 500);  // the shaped cases must reach the success path often
}

VELKORA_FOR_BOTH_CORES(AgainstOpenSsl);

}  // namespace
}  // namespace velkora::test
