// Known-answer values: FIPS-197 Appendix A.3 and C, NIST SP 800-38A F.2.5 and
// F.2.6 (written here), and the shared file of AES-256 values.
#include <random>

#include "cipher_support.h"

namespace velkora::test {
namespace {

// The fields point at hex text owned elsewhere, so that text must outlive the use of the row.
struct block_case {
  const char* source;
  const char* key;
  const char* plaintext;
  const char* ciphertext;
};

const block_case fips197_appendix_c[] = {
    {"FIPS-197 C.1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"FIPS-197 C.2", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

const char* const a3_key = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
// Sixty words of eight hex digits, 480 in all; every 32 digits form one of the 15 round keys.
const char* const a3_schedule =
    "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"
    "9ba354118e6925afa51a8b5f2067fcdea8b09c1a93d194cdbe49846eb75d5b9a"
    "d59aecb85bf3c917fee94248de8ebe96b5a9328a2678a647983122292f6c79b3"
    "812c81addadf48ba24360af2fab8b46498c5bfc9bebd198e268c3ba709e04214"
    "68007bacb2df331696e939e46c518d80c814e20476a9fb8a5025c02d59c58239"
    "de1369676ccc5a71fa2563959674ee155886ca5d2e2f31d77e0af1fa27cf73c3"
    "749c47ab18501ddae2757e4f7401905acafaaae3e4d59b349adf6acebd10190d"
    "fe4890d1e6188d0b046df344706c631e";

// SP 800-38A F.2.5 / F.2.6 (CBC-AES256), four blocks, no padding.
const char* const f25_iv = "000102030405060708090a0b0c0d0e0f";
const char* const f25_plaintext =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* const f25_ciphertext =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

// Writes the high byte of a word first, so 0x603deb10 becomes 60 3d eb 10 and the hex matches the
// order of the expected schedule.
bytes schedule_bytes(const std::uint32_t* words, int count) {
  bytes out;
  for (int i = 0; i < count; ++i) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(words[i] >> shift));
  }
  return out;
}

// Each direction is compared with the expected text on its own, so an error in one cannot be
// hidden by a matching error in the other, as in a round trip.
void expect_block(const block_case& c) {
  SCOPED_TRACE(c.source);
  const key_pair keys(from_hex(c.key));
  const bytes plaintext = from_hex(c.plaintext);
  const bytes ciphertext = from_hex(c.ciphertext);
  bytes out(16);
  encrypt_block(keys.enc.round_keys, keys.enc.rounds, plaintext.data(), out.data());
  EXPECT_EQ(to_hex(out), c.ciphertext);
  decrypt_block(keys.dec.round_keys, keys.dec.rounds, ciphertext.data(), out.data());
  EXPECT_EQ(to_hex(out), c.plaintext);
}

// The unpadded ciphertext of a standard CBC vector, given a padding block so
// decrypt_padded accepts it.
bytes with_padding_block(const key_pair& keys, const bytes& ciphertext) {
  // Sixteen padding bytes of value 16 are chained to the last ciphertext block and encrypted,
  // which is how CBC would continue the message. The starting vector is not needed, but the
  // ciphertext must hold at least 16 bytes. A 64-byte input grows to 80, and decryption strips it
  // back to 64.
  bytes pad(16, 16);
  for (std::size_t i = 0; i < 16; ++i) pad[i] ^= ciphertext[ciphertext.size() - 16 + i];
  encrypt_block(keys.enc.round_keys, keys.enc.rounds, pad.data(), pad.data());
  return concat(ciphertext, pad);
}

class KnownAnswer : public CoreTest {};

TEST_P(KnownAnswer, BlocksMatchFips197AppendixC) {
  for (const block_case& c : fips197_appendix_c) expect_block(c);
}

TEST_P(KnownAnswer, Aes256ScheduleMatchesFips197A3) {
  const key_pair keys(from_hex(a3_key));
  EXPECT_EQ(keys.enc.rounds, 14);
  EXPECT_EQ(to_hex(schedule_bytes(keys.enc.round_keys, round_key_words)), a3_schedule);
  // The equivalent inverse cipher starts with the last round key and ends with the first.
  EXPECT_EQ(to_hex(schedule_bytes(keys.dec.round_keys, 4)), std::string(a3_schedule).substr(448, 32));
  // Four words for each of 14 rounds put the final key at word 56; in the expected hex, the last
  // round key starts at digit 56 * 8 = 448.
  EXPECT_EQ(to_hex(schedule_bytes(keys.dec.round_keys + 56, 4)), std::string(a3_schedule).substr(0, 32));
}

TEST_P(KnownAnswer, CbcMatchesSp80038aF25AndF26) {
  const key_pair keys(from_hex(a3_key));
  const bytes iv = from_hex(f25_iv);
  const padded_result enc = encrypt_with_iv(keys, iv, from_hex(f25_plaintext));
  // The 64 plaintext bytes gain a padding block that the standard's vector does not have, so only
  // the first 64 bytes are compared.
  ASSERT_EQ(enc.code, 80);
  EXPECT_EQ(to_hex(slice(enc.data, 0, 64)), f25_ciphertext);
  const padded_result dec = decrypt_with_iv(keys, iv, with_padding_block(keys, from_hex(f25_ciphertext)));
  ASSERT_EQ(dec.code, 64);
  EXPECT_EQ(to_hex(dec.data), f25_plaintext);
}

// Batches below, at and above the hardware core's eight lanes, in place and
// not; every block as its own key set-up and block encryption give it.
TEST_P(KnownAnswer, BlockPerKeyEqualsOneKeyAtATime) {
  // The C.3 row is used because its key has the 32 bytes that each key in the batch call takes.
  const block_case& c3 = fips197_appendix_c[2];
  bytes out(16);
  encrypt_block_per_key(from_hex(c3.key).data(), from_hex(c3.plaintext).data(), out.data(), 1);
  EXPECT_EQ(to_hex(out), c3.ciphertext);

  // A fixed seed gives the same keys and blocks on every run.
  std::mt19937 random(13);
  // With eight lanes, 9, 17 and 33 leave one block over after one, two and four full batches; 0
  // covers an empty batch.
  for (std::size_t n : {0, 1, 7, 8, 9, 17, 33}) {
    bytes keys(32 * n), blocks(16 * n), expected(16 * n);
    for (auto& b : keys) b = static_cast<std::uint8_t>(random());
    for (auto& b : blocks) b = static_cast<std::uint8_t>(random());
    for (std::size_t i = 0; i < n; ++i) {
      const key_pair k(slice(keys, 32 * i, 32));
      encrypt_block(k.enc.round_keys, k.enc.rounds, blocks.data() + 16 * i, expected.data() + 16 * i);
    }
    // The call with a separate output has to run first, since the in-place call overwrites the
    // plaintext.
    bytes apart(16 * n);
    encrypt_block_per_key(keys.data(), blocks.data(), apart.data(), n);
    EXPECT_EQ(apart, expected) << n;
    encrypt_block_per_key(keys.data(), blocks.data(), blocks.data(), n);
    EXPECT_EQ(blocks, expected) << n << " in place";
  }
}

// --- the shared file -------------------------------------------------------

class SharedVectors : public CoreTestWithFile {
 protected:
  SharedVectors() : CoreTestWithFile("aes256_vectors.json") {}
};

TEST_P(SharedVectors, BlockEntriesMatch) {
  for (const char* name : {"fips197_C3_aes256_block", "sp800_38a_F1_5_ecb_aes256_block1"}) {
    const json& v = file()[name];
    // An absent entry reads as null, and this stops it before its empty strings are used as key
    // and text.
    ASSERT_EQ(v.type, json::kind::object) << name;
    // The c_str pointers lead into the parsed file, which the fixture keeps for the whole test.
    expect_block({name, v["key"].str().c_str(), v["plaintext"].str().c_str(), v["ciphertext"].str().c_str()});
  }
}

TEST_P(SharedVectors, KeyExpansionMatches) {
  const json& v = file()["fips197_A3_aes256_key_expansion"];
  const key_pair keys(from_hex(v["key"].str()));
  EXPECT_EQ(to_hex(schedule_bytes(keys.enc.round_keys, round_key_words)), v["round_keys_w0_to_w59"].str());
}

TEST_P(SharedVectors, UnpaddedCbcEntriesMatch) {
  const json& e = file()["sp800_38a_F2_5_cbc_aes256_encrypt"];
  const key_pair keys(from_hex(e["key"].str()));
  const padded_result enc = encrypt_with_iv(keys, from_hex(e["iv"].str()), from_hex(e["plaintext"].str()));
  ASSERT_EQ(enc.code, 80);
  // After each block the CBC chaining value is the ciphertext block just made, so value i equals
  // bytes 16 * i to 16 * i + 15 of the output.
  for (std::size_t i = 0; i < e["chaining_values_after_each_block"].items.size(); ++i) {
    EXPECT_EQ(to_hex(slice(enc.data, 16 * i, 16)), e["chaining_values_after_each_block"].items[i].str());
  }
  const json& d = file()["sp800_38a_F2_6_cbc_aes256_decrypt"];
  const padded_result dec =
      decrypt_with_iv(keys, from_hex(d["iv"].str()), with_padding_block(keys, from_hex(d["ciphertext"].str())));
  EXPECT_EQ(to_hex(dec.data), d["plaintext"].str());
}

TEST_P(SharedVectors, PaddedEntriesRoundTrip) {
  const json& list = file()["zero_iv_pkcs7"];
  // A missing list would read as null with no items, and the loop would then pass without checking
  // anything.
  ASSERT_FALSE(list.items.empty());
  for (const json& v : list.items) {
    SCOPED_TRACE(v["note"].str());
    const key_pair keys(from_hex(v["key"].str()));
    const bytes iv = from_hex(v["iv"].str());
    const bytes plaintext = from_hex(v["plaintext"].str());
    const bytes ciphertext = from_hex(v["ciphertext"].str());
    if (plaintext.empty()) {
      // Empty input is no work here: 0 bytes out, while the decryption of the
      // standard padding block is the empty string.
      EXPECT_EQ(encrypt_zero_iv(keys, plaintext).code, 0);
    } else {
      EXPECT_EQ(to_hex(encrypt_with_iv(keys, iv, plaintext).data), v["ciphertext"].str());
    }
    // This runs for the empty message too: its ciphertext is a lone padding block, and the
    // expected code is 0.
    const padded_result dec = decrypt_with_iv(keys, iv, ciphertext);
    EXPECT_EQ(dec.code, static_cast<int>(plaintext.size()));
    EXPECT_EQ(to_hex(dec.data), v["plaintext"].str());
  }
}

// TEST_P bodies run only through an instantiation, so each suite needs its own line.
VELKORA_FOR_BOTH_CORES(KnownAnswer);
VELKORA_FOR_BOTH_CORES(SharedVectors);

}  // namespace
}  // namespace velkora::test
