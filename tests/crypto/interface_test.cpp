// Return codes, their order of checks, padding checks and the chaining
// vector of the record interface.
#include <cstring>

#include "cipher_support.h"
#include "crypto/wipe.h"

namespace velkora::test {
namespace {

const bytes key256 = from_hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
constexpr std::uint8_t sentinel = 0xa5;

bytes vector_of(const cipher_state& s) { return bytes(s.chaining_vector, s.chaining_vector + 16); }

// --- key_setup and mode_setup (no block core involved) ----------------------

TEST(KeySetup, ChecksKeyThenDirectionThenKeyBits) {
  cipher_key key{};
  // Several arguments are wrong at once, so the code returned shows which check comes first: here
  // the pointer, the direction 7 and the 100 key bits are all bad and no_key wins. The next call
  // has a valid pointer, and bad_direction wins over the 100 bits.
  EXPECT_EQ(key_setup(nullptr, 7, 100, key256.data()), no_key);
  EXPECT_EQ(key_setup(&key, 2, 100, key256.data()), bad_direction);
  EXPECT_EQ(key_setup(&key, -1, 256, key256.data()), bad_direction);
  EXPECT_EQ(key_setup(&key, dir_decrypt, 100, key256.data()), bad_key_bits);
  EXPECT_EQ(key.direction, dir_decrypt);  // stored before the key bits were refused
  EXPECT_EQ(key_setup(&key, dir_encrypt, 0, key256.data()), bad_key_bits);
}

TEST(KeySetup, StoresDirectionKeyBitsAndRounds) {
  // Rounds follow from the key size as bits / 32 + 6, for example 192 / 32 + 6 = 12.
  const struct { int bits, rounds; } cases[] = {{128, 10}, {192, 12}, {256, 14}};
  for (const auto& c : cases) {
    for (int direction : {dir_encrypt, dir_decrypt}) {
      cipher_key key{};
      ASSERT_EQ(key_setup(&key, direction, c.bits, key256.data()), cipher_ok);
      EXPECT_EQ(key.direction, direction);
      EXPECT_EQ(key.key_bits, c.bits);
      EXPECT_EQ(key.rounds, c.rounds);
    }
  }
}

TEST(ModeSetup, RefusesUnknownModesWithoutTouchingTheState) {
  // The values sit around the known modes and past a byte's range: cut to eight bits, 258 would
  // become 2 and -1 would become 255, so the check has to see the whole int.
  for (int mode : {0, 4, 255, -1, 258}) {
    cipher_state state;
    std::memset(&state, sentinel, sizeof state);
    EXPECT_EQ(mode_setup(&state, mode), bad_mode) << mode;
    EXPECT_EQ(state.mode, sentinel);
    EXPECT_EQ(state.chaining_vector[0], sentinel);
  }
}

TEST(ModeSetup, StoresModeAndZeroesTheVector) {
  for (int mode : {mode_ecb, mode_cbc, mode_cfb1}) {
    cipher_state state;
    // Starting from non-zero bytes proves that the zero vector comes from mode_setup and not from
    // the declaration.
    std::memset(&state, sentinel, sizeof state);
    EXPECT_EQ(mode_setup(&state, mode), cipher_ok);
    EXPECT_EQ(state.mode, mode);
    EXPECT_EQ(vector_of(state), bytes(16, 0));
  }
}

// --- padded calls -----------------------------------------------------------

class PaddedCalls : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    mode_setup(&cbc, mode_cbc);
  }
  // Expanded while the fixture is constructed, before SetUp selects the core, so one pair of
  // schedules has to work with whichever core is chosen afterwards.
  key_pair keys{key256};
  cipher_state cbc{};
};

// One row of arguments for run_case. The flags replace an otherwise correct argument, and expected
// is either an output length or an error code; no_key takes precedence over wrong_direction.
struct call_case {
  const char* what;
  bool no_state, no_key, wrong_direction, no_input;
  int mode, n, expected;
};

// Each row also pins the order: the first failing check decides.
const call_case encrypt_cases[] = {
    {"no state", true, false, false, false, mode_cbc, 16, bad_cipher_use},
    {"no key", false, true, false, false, mode_cbc, 16, bad_cipher_use},
    {"decryption key", false, false, true, false, mode_cbc, 16, bad_cipher_use},
    {"decryption key, no input", false, false, true, true, mode_cbc, 16, bad_cipher_use},
    {"no input", false, false, false, true, mode_cbc, 16, 0},
    {"n = 0", false, false, false, false, mode_cbc, 0, 0},
    {"n < 0", false, false, false, false, mode_cbc, -16, 0},
    {"mode 3, n = 0", false, false, false, false, mode_cfb1, 0, 0},
    {"mode 3", false, false, false, false, mode_cfb1, 16, bad_cipher_use},
    {"mode 1", false, false, false, false, mode_ecb, 16, bad_cipher_use},
    {"unset mode", false, false, false, false, 0, 16, bad_cipher_use},
    {"CBC, one block", false, false, false, false, mode_cbc, 16, 32},
    {"CBC, 17 bytes", false, false, false, false, mode_cbc, 17, 32},
};

// Decryption checks state, key and direction first, then missing input or n <= 0, then the length,
// then the mode. So a missing input with n = 17 gives 0, while mode 3 with n = 17 gives bad_data
// because the length is judged before the mode.
const call_case decrypt_cases[] = {
    {"no state", true, false, false, false, mode_cbc, 16, bad_cipher_use},
    {"no key", false, true, false, false, mode_cbc, 16, bad_cipher_use},
    {"encryption key", false, false, true, false, mode_cbc, 16, bad_cipher_use},
    {"encryption key, n = 17", false, false, true, false, mode_cbc, 17, bad_cipher_use},
    {"no input", false, false, false, true, mode_cbc, 17, 0},
    {"n = 0", false, false, false, false, mode_cbc, 0, 0},
    {"n < 0", false, false, false, false, mode_cbc, -16, 0},
    {"n = 17", false, false, false, false, mode_cbc, 17, bad_data},
    {"mode 3, n = 17", false, false, false, false, mode_cfb1, 17, bad_data},
    {"mode 3", false, false, false, false, mode_cfb1, 32, bad_cipher_use},
    {"mode 1", false, false, false, false, mode_ecb, 32, bad_cipher_use},
    {"CBC, valid", false, false, false, false, mode_cbc, 32, 16},
};

// Turns a row into one padded call on a fresh state. The input buffer has 64 bytes, more than the
// largest n in either table, so a length such as 17 stays inside it.
int run_case(const call_case& c, bool encrypt, const key_pair& keys, std::uint8_t* out) {
  // 32 bytes: 16 of plaintext 0..15 and their encryption's padding block.
  bytes in(64, 0);
  for (int i = 0; i < 16; ++i) in[i] = static_cast<std::uint8_t>(i);
  if (!encrypt) in = encrypt_zero_iv(keys, bytes(in.begin(), in.begin() + 16)).data;
  in.resize(64);
  cipher_state state{};
  // Set directly because mode_setup refuses values such as 0, which the unset-mode row needs to
  // reach the call.
  state.mode = static_cast<std::uint8_t>(c.mode);
  const cipher_key& right = encrypt ? keys.enc : keys.dec;
  const cipher_key& wrong = encrypt ? keys.dec : keys.enc;
  const cipher_key* key = c.no_key ? nullptr : c.wrong_direction ? &wrong : &right;
  cipher_state* s = c.no_state ? nullptr : &state;
  const std::uint8_t* data = c.no_input ? nullptr : in.data();
  return encrypt ? encrypt_padded(s, key, data, c.n, out) : decrypt_padded(s, key, data, c.n, out);
}

TEST_P(PaddedCalls, EncryptReturnCodes) {
  for (const call_case& c : encrypt_cases) {
    bytes out(64, sentinel);
    EXPECT_EQ(run_case(c, true, keys, out.data()), c.expected) << c.what;
    if (c.expected <= 0) {
      EXPECT_EQ(out, bytes(64, sentinel)) << c.what << ": nothing written";
    }
  }
}

TEST_P(PaddedCalls, DecryptReturnCodes) {
  for (const call_case& c : decrypt_cases) {
    bytes out(64, sentinel);
    EXPECT_EQ(run_case(c, false, keys, out.data()), c.expected) << c.what;
  }
}

TEST_P(PaddedCalls, ThirtyTwoBytesGainAWholeBlockOfSixteen) {
  const bytes msg = from_hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  const padded_result r = encrypt_zero_iv(keys, msg);
  ASSERT_EQ(r.code, 48);
  // Rebuilds the third block by hand: 16 padding bytes of value 16, XORed with the second
  // ciphertext block as CBC requires, then encrypted.
  bytes last(16, 16);
  for (int i = 0; i < 16; ++i) last[i] ^= r.data[16 + i];
  encrypt_block(keys.enc.round_keys, keys.enc.rounds, last.data(), last.data());
  EXPECT_EQ(slice(r.data, 32, 16), last);
}

// Single blocks whose decryption (zero vector) is exactly `plain`.
TEST_P(PaddedCalls, PaddingIsCheckedOverEveryPadByte) {
  // The last byte is the pad length p, valid from 1 to 16, and the result is 16 - p: 03 03 03
  // gives 13. The values 00, 11 and ff (hex) are out of range. In the rows ending 020303 and
  // 030203 an earlier pad byte disagrees, and the final row spoils the farthest of sixteen, which
  // a check that stops early would miss.
  const struct {
    const char* plain;
    int expected;
  } cases[] = {
      {"000102030405060708090a0b0c0d0e01", 15},       {"10101010101010101010101010101010", 0},
      {"000102030405060708090a0b0c030303", 13},       {"000102030405060708090a0b0c0d0e00", bad_data},
      {"000102030405060708090a0b0c0d0e11", bad_data}, {"000102030405060708090a0b0c0d0eff", bad_data},
      {"000102030405060708090a0b0c020303", bad_data}, {"000102030405060708090a0b0c030203", bad_data},
      {"0f101010101010101010101010101010", bad_data},
  };
  for (const auto& c : cases) {
    bytes block = from_hex(c.plain);
    encrypt_block(keys.enc.round_keys, keys.enc.rounds, block.data(), block.data());
    const padded_result r = decrypt_zero_iv(keys, block);
    EXPECT_EQ(r.code, c.expected) << c.plain;
    if (c.expected >= 0) {
      EXPECT_EQ(to_hex(r.data), std::string(c.plain).substr(0, 2 * c.expected));
    }
  }
}

TEST_P(PaddedCalls, AlteredLastByteIsBadData) {
  bytes ct = encrypt_zero_iv(keys, bytes(40, 7)).data;
  // The changed bit is in the last ciphertext block itself, so the whole final plaintext block is
  // scrambled, not just its last byte. Key and message are fixed, which keeps the outcome the same
  // on every run.
  ct.back() ^= 1;
  EXPECT_EQ(decrypt_zero_iv(keys, ct).code, bad_data);
}

TEST_P(PaddedCalls, EncryptionChainsFromTheVectorAndLeavesItAlone) {
  const bytes v = from_hex("000102030405060708090a0b0c0d0e0f");
  std::memcpy(cbc.chaining_vector, v.data(), 16);
  const bytes msg(20, 0x33);
  bytes out(36);
  ASSERT_EQ(encrypt_padded(&cbc, &keys.enc, msg.data(), 20, out.data()), 32);
  // Encryption reads the starting vector but does not store the last ciphertext block there, so a
  // second call would start from v again.
  EXPECT_EQ(vector_of(cbc), v);
  const padded_result expected = encrypt_with_iv(keys, v, msg);
  EXPECT_EQ(slice(out, 0, 32), expected.data);
}

TEST_P(PaddedCalls, DecryptionLeavesTheNextToLastBlockInTheVector) {
  const bytes msg(40, 0x5c);  // three blocks of ciphertext
  const bytes ct = encrypt_zero_iv(keys, msg).data;
  ASSERT_EQ(ct.size(), 48u);
  bytes out(48);
  ASSERT_EQ(decrypt_padded(&cbc, &keys.dec, ct.data(), 48, out.data()), 40);
  EXPECT_EQ(vector_of(cbc), slice(ct, 16, 16));

  // A second call without mode_setup chains its first block to that block.
  ASSERT_EQ(decrypt_padded(&cbc, &keys.dec, ct.data(), 48, out.data()), 40);
  // The first ciphertext block was made from a zero vector, so its bare decryption is the message
  // block, and the leftover vector XORs in ciphertext bytes 16 to 31. Later blocks depend only on
  // the ciphertext, so the other 40 - 16 = 24 bytes come out right.
  bytes first = slice(msg, 0, 16);
  for (int i = 0; i < 16; ++i) first[i] ^= ct[16 + i];
  EXPECT_EQ(slice(out, 0, 16), first);
  EXPECT_EQ(slice(out, 16, 24), slice(msg, 16, 24));
}

TEST_P(PaddedCalls, DecryptingOneBlockLeavesTheVectorUnchanged) {
  const bytes ct = encrypt_zero_iv(keys, bytes(5, 1)).data;
  bytes out(16);
  ASSERT_EQ(decrypt_padded(&cbc, &keys.dec, ct.data(), 16, out.data()), 5);
  EXPECT_EQ(vector_of(cbc), bytes(16, 0));
}

TEST_P(PaddedCalls, BadPaddingStillAdvancesTheVectorAndKeepsEarlierBlocks) {
  const bytes msg(32, 0x21);
  bytes ct = encrypt_zero_iv(keys, msg).data;
  ct.back() ^= 0x80;
  bytes out(48, sentinel);
  // Only the third block, the padding block, is damaged. The first two are already in the output
  // when the padding is refused and the last is not copied out, so bad_data does not mean an
  // untouched buffer.
  EXPECT_EQ(decrypt_padded(&cbc, &keys.dec, ct.data(), 48, out.data()), bad_data);
  EXPECT_EQ(vector_of(cbc), slice(ct, 16, 16));
  EXPECT_EQ(slice(out, 0, 32), msg);
  EXPECT_EQ(slice(out, 32, 16), bytes(16, sentinel));
}

TEST_P(PaddedCalls, BlockCallsMayWorkInPlace) {
  bytes block = from_hex("00112233445566778899aabbccddeeff");
  const bytes original = block;
  encrypt_block(keys.enc.round_keys, keys.enc.rounds, block.data(), block.data());
  EXPECT_NE(block, original);
  decrypt_block(keys.dec.round_keys, keys.dec.rounds, block.data(), block.data());
  EXPECT_EQ(block, original);
}

VELKORA_FOR_BOTH_CORES(PaddedCalls);

// --- core choice and wiping -------------------------------------------------

TEST(CoreChoice, HardwareIsPreferredWhenPresent) {
  const cipher_core before = active_cipher_core();
  EXPECT_EQ(select_cipher_core(cipher_core::table), true);
  EXPECT_EQ(active_cipher_core(), cipher_core::table);
  // Selecting a missing core returns false and leaves the table core chosen just above in place,
  // which the next line checks.
  EXPECT_EQ(select_cipher_core(cipher_core::hardware), hardware_core_available());
  EXPECT_EQ(active_cipher_core(), hardware_core_available() ? cipher_core::hardware : cipher_core::table);
  // No fixture restores the choice here; the checks above are EXPECT ones, so a failure still
  // reaches this line.
  select_cipher_core(before);
}

#ifdef VELKORA_TEST_CPU_HAS_AES
// The kernel of the machine running the tests reports the instructions: the
// cipher must find them too, or every hardware case would be skipped unseen.
TEST(CoreChoice, FindsTheInstructionsTheSystemReports) { EXPECT_TRUE(hardware_core_available()); }
#endif

TEST(SecureWipe, ZeroesExactlyTheGivenBytes) {
  std::uint8_t buffer[8];
  std::memset(buffer, sentinel, sizeof buffer);
  secure_wipe(buffer + 2, 4);
  EXPECT_EQ(bytes(buffer, buffer + 8), from_hex("a5a500000000a5a5"));
  cipher_key key{};
  // A 256-bit key uses all 4 * (14 + 1) = 60 schedule words, so the wipe has to clear the array up
  // to its last word.
  key_setup(&key, dir_encrypt, 256, key256.data());
  secure_wipe_object(key);
  EXPECT_EQ(key.rounds, 0);
  EXPECT_EQ(key.round_keys[0], 0u);
  EXPECT_EQ(key.round_keys[round_key_words - 1], 0u);
}

}  // namespace
}  // namespace velkora::test
