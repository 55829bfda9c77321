// Project Wycheproof AES-CBC-PKCS5, every AES-256 case, read in place from
// the shared test data.
#include "cipher_support.h"

namespace velkora::test {
namespace {

// Checks the 256-bit vectors against known ciphertexts, taking their group from the JSON file that
// the fixture names. A valid vector must encrypt to the listed ciphertext and decrypt back to its
// message, both compared as hex. Any other vector must fail to decrypt with bad_data, unless its
// ciphertext is empty.
class Wycheproof : public CoreTestWithFile {
 protected:
  Wycheproof() : CoreTestWithFile("wycheproof/aes_cbc_pkcs5_test.json") {}

  const json* aes256_group() const {
    for (const json& group : file()["testGroups"].items) {
      if (group["keySize"].number == 256) return &group;
    }
    return nullptr;
  }
};

TEST_P(Wycheproof, Aes256ValidCasesRoundTripAndInvalidPaddingGivesBadData) {
  const json* group = aes256_group();
  ASSERT_NE(group, nullptr);
  int valid = 0;
  int invalid = 0;
  for (const json& t : (*group)["tests"].items) {
    SCOPED_TRACE("tcId " + std::to_string(static_cast<int>(t["tcId"].number)) + ": " + t["comment"].str());
    const key_pair keys(from_hex(t["key"].str()));
    const bytes iv = from_hex(t["iv"].str());
    const bytes msg = from_hex(t["msg"].str());
    const bytes ct = from_hex(t["ct"].str());
    if (t["result"].str() == "valid") {
      ++valid;
      EXPECT_EQ(to_hex(encrypt_with_iv(keys, iv, msg).data), t["ct"].str());
      const padded_result dec = decrypt_with_iv(keys, iv, ct);
      // On success code is the plaintext length, so an empty message gives 0, which is not a
      // failure.
      EXPECT_EQ(dec.code, static_cast<int>(msg.size()));
      EXPECT_EQ(to_hex(dec.data), t["msg"].str());
    } else if (ct.empty()) {
      ++invalid;
      // Empty input is not an error here: decrypting 0 bytes returns 0.
      EXPECT_EQ(decrypt_zero_iv(keys, ct).code, 0);
    } else {
      ++invalid;
      EXPECT_EQ(decrypt_with_iv(keys, iv, ct).code, bad_data);
    }
  }
  // Fixed totals, 72 vectors in all, make a shortened list or a misread result fail instead of
  // passing unnoticed.
  EXPECT_EQ(valid, 24);
  EXPECT_EQ(invalid, 48);
}

VELKORA_FOR_BOTH_CORES(Wycheproof);

}  // namespace
}  // namespace velkora::test
