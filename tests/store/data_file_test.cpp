/*
 * Runs save_data and load_data on a real file and pins down the format and the result of each kind
 * of damage. A file is the four bytes "ZQ01", 32 bytes of verifier made from the key, and then the
 * entries encrypted in CBC mode with padding. The round-trip tests go through the global
 * entry_table and entry_count, while the damage tests forge files with helpers that encrypt under
 * the global data_key, so the wanted key must be derived before a helper is called. A load that
 * fails must leave the table as it was.
 */
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "crypto/rijndael.h"
#include "store_test_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

class DataFile : public test::data_dir_test {};

struct size_case {
  int entries;
  std::size_t file_size;
};

TEST_F(DataFile, RoundTripsWithExactFileSizes) {
  // An entry takes 123 bytes and the header 36. Padding rounds up to whole 16-byte blocks: one
  // entry gives 128 + 36 = 164, and 100 entries give 12300, padded to 12304, + 36 = 12340. An
  // empty table has no ciphertext at all, not even a block of padding.
  const size_case cases[] = {{0, 36}, {1, 164}, {99, 36 + 12192}, {100, 12340}};
  for (const auto& c : cases) {
    fill_table(c.entries);
    const bytes image = test::image_copy();
    save_data();
    EXPECT_EQ(read_bytes(data_file_name).size(), c.file_size) << c.entries;
    // Clears the table and sets a wrong count, so the values checked below can only have come from
    // the file.
    std::memset(entry_table, 0, sizeof entry_table);
    entry_count = 7;
    EXPECT_EQ(load_data(), 1) << c.entries;
    EXPECT_EQ(entry_count, c.entries);
    EXPECT_EQ(test::image_copy(), image) << c.entries;
  }
  EXPECT_TRUE(messages.empty());
}

// Nothing random or time-dependent goes into the file. The crash test in
// data_file_process_test.cpp relies on this when it compares files saved by two processes.
TEST_F(DataFile, RepeatedSavesAreByteIdentical) {
  fill_table(5);
  save_data();
  const bytes first = read_bytes(data_file_name);
  save_data();
  EXPECT_EQ(read_bytes(data_file_name), first);
  EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "ZQ01");
}

TEST_F(DataFile, SaveLeavesOnlyTheDataFileWithOwnerOnlyMode) {
  fill_table(2);
  save_data();
  EXPECT_EQ(test::dir_listing(), std::set<std::string>{data_file_name});
#ifndef _WIN32  // no modes: a Windows file takes its folder's ACL
  struct stat st {};
  ASSERT_EQ(::stat(data_file_name, &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
#endif
}

TEST_F(DataFile, FortyAndFortyOneByteFieldsRoundTripAsFortyBytes) {
  const std::string forty(40, 'f');
  // The id is one byte too long and loses its "!" before it is saved, so both fields must read
  // back as the same 40 bytes.
  append_entry(forty, forty + "!", "p");
  save_data();
  entry_count = 0;
  ASSERT_EQ(load_data(), 1);
  EXPECT_EQ(field_text(entry_table[0].target), forty);
  EXPECT_EQ(field_text(entry_table[0].id), forty);
}

TEST_F(DataFile, NoDataFileGivesZeroAndNoMessage) {
  fill_table(3);
  EXPECT_EQ(load_data(), 0);
  EXPECT_EQ(entry_count, 3);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(last_load_status(), data_file_status::absent);
}

TEST_F(DataFile, AnotherPassPhraseGivesMinusOneWhateverFollows) {
  fill_table(4);
  save_data();
  derive_key("wrong");
  entry_count = 0;
  EXPECT_EQ(load_data(), -1);
  bytes file = read_bytes(data_file_name);
  // Leaves four bytes after the header, which is no whole block. The result stays -1 because the
  // verifier is checked first; with the right key the same damage would give 0 and a message.
  file.resize(40);  // ciphertext damaged as well
  write_bytes(data_file_name, file);
  EXPECT_EQ(load_data(), -1);
  EXPECT_EQ(entry_count, 0);
  EXPECT_TRUE(messages.empty());
}

// Builds a file for the current key: magic, the right verifier, then the
// given ciphertext.
bytes file_with_ciphertext(const bytes& ciphertext) {
  cipher_key key;
  cipher_state state;
  std::uint8_t enc[48];
  key_setup(&key, dir_encrypt, 256, data_key);
  mode_setup(&state, mode_cbc);
  // The key is encrypted under itself. Its 32 bytes are two whole blocks, so padding adds a third
  // and enc needs 48 bytes, but only the first 32 go into the file.
  encrypt_padded(&state, &key, data_key, 32, enc);
  bytes file(36 + ciphertext.size());
  std::memcpy(file.data(), "ZQ01", 4);
  std::memcpy(file.data() + 4, enc, 32);
  std::copy(ciphertext.begin(), ciphertext.end(), file.begin() + 36);
  return file;
}

// Encrypts plaintext that the program would never write (padding added).
bytes padded_ciphertext(const bytes& plain) {
  cipher_key key;
  cipher_state state;
  key_setup(&key, dir_encrypt, 256, data_key);
  mode_setup(&state, mode_cbc);
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough. The resize then cuts to the length
  // really written: 124 bytes of plaintext get a 140-byte buffer and end as 128.
  bytes out(plain.size() + 16);
  out.resize(encrypt_padded(&state, &key, plain.data(), static_cast<int>(plain.size()), out.data()));
  return out;
}

// One block whose decryption is `last` (a block with zero vector chains to
// nothing): used to forge bad padding.
bytes single_block_decrypting_to(const bytes& last) {
  cipher_key key;
  key_setup(&key, dir_encrypt, 256, data_key);
  bytes out(16);
  // Encrypts the bare block, because encrypt_padded would append correct padding and the forged
  // bytes would no longer be the last ones.
  encrypt_block(key.round_keys, key.rounds, last.data(), out.data());
  return out;
}

// Overwrites the global table with three entries as a side effect, so a caller must set up its own
// table after calling this.
bytes valid_file() {
  std::remove(data_file_name);  // a first save, not one over the last case's unloaded file
  (void)load_data();
  fill_table(3);
  save_data();
  return read_bytes(data_file_name);
}

struct failure_case {
  const char* name;
  std::function<bytes()> make;
  int result;
  int message_kind;  // 0: none
};

TEST_F(DataFile, EveryLoadFailureKeepsTheTableAndReportsAsTheTableSays) {
  // The last byte gives the padding length, which must be 1 to 16, and that many bytes must hold
  // the same value. Here 0 is too small and 17 is more than a block. In pad_mixed the final 3
  // claims bytes 13 to 15, but byte 13 is 4.
  bytes pad_zero(16, 'x');
  pad_zero[15] = 0;
  bytes pad_seventeen(16, 17);
  bytes pad_mixed(16, 3);
  pad_mixed[13] = 4;
  // The sizes each miss one rule: 124 is one byte over an entry, 12423 is 101 entries of 123
  // bytes, and 12320 is one block more than the 12304 a full table needs.
  const std::vector<failure_case> cases = {
      {"empty file", [] { return bytes{}; }, 0, 3},
      {"two bytes of magic",
       [] {
         return bytes{'Z', 'Q'};
       },
       0, 3},
      {"magic differs",
       [] {
         auto f = valid_file();
         f[3] = '2';
         return f;
       },
       0, 3},
      {"verifier differs",
       [] {
         auto f = valid_file();
         f[4] ^= 1;
         return f;
       },
       -1, 0},
      {"ciphertext of 20 bytes", [] { return file_with_ciphertext(bytes(20, 7)); }, 0, 3},
      {"ciphertext not whole blocks",
       [] {
         auto f = valid_file();
         f.push_back(0);
         return f;
       },
       0, 3},
      {"padding byte zero", [&] { return file_with_ciphertext(single_block_decrypting_to(pad_zero)); }, 0, 3},
      {"padding byte 17", [&] { return file_with_ciphertext(single_block_decrypting_to(pad_seventeen)); }, 0, 3},
      {"padding bytes differ", [&] { return file_with_ciphertext(single_block_decrypting_to(pad_mixed)); }, 0, 3},
      {"plaintext not whole entries", [] { return file_with_ciphertext(padded_ciphertext(bytes(124, 'e'))); }, 0, 3},
      {"plaintext over 100 entries", [] { return file_with_ciphertext(padded_ciphertext(bytes(12423, 'e'))); }, 0, 3},
      {"file longer than any save", [] { return file_with_ciphertext(bytes(12320, 1)); }, 0, 3},
  };
  for (const auto& c : cases) {
    messages.clear();
    write_bytes(data_file_name, c.make());
    // Must follow c.make(), which may call valid_file() and leave three entries in the table.
    fill_table(2);
    const bytes before = test::image_copy();
    EXPECT_EQ(load_data(), c.result) << c.name;
    EXPECT_EQ(entry_count, 2) << c.name;
    EXPECT_EQ(test::image_copy(), before) << c.name;
    EXPECT_EQ(messages, c.message_kind ? bare(c.message_kind) : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(last_load_status(), data_file_status::not_loaded) << c.name;
  }
}

// The verifier of the current key.
bytes verifier() {
  const bytes header = file_with_ciphertext({});
  return bytes(header.begin() + 4, header.end());
}

TEST_F(DataFile, ShortFileComparesMissingVerifierBytesAsZeros) {
  // A key whose verifier ends in a zero byte, and one whose does not.
  std::string zero_tail_phrase, other_phrase;
  // About one key in 256 has a verifier ending in zero, so phrases are tried until both kinds have
  // turned up.
  for (int i = 0; zero_tail_phrase.empty() || other_phrase.empty(); ++i) {
    const std::string phrase = "k" + std::to_string(i);
    derive_key(phrase);
    (verifier()[31] == 0 ? zero_tail_phrase : other_phrase) = phrase;
  }
  for (const auto& [phrase, expect] : {std::pair{zero_tail_phrase, 1}, std::pair{other_phrase, -1}}) {
    derive_key(phrase);
    bytes file = file_with_ciphertext({});
    // Drops the last verifier byte. Read as zero, it matches for the first phrase, and the load
    // succeeds with an empty table; for the other phrase it differs, and the two entries stay.
    file.resize(35);
    write_bytes(data_file_name, file);
    fill_table(2);
    EXPECT_EQ(load_data(), expect) << phrase;
    EXPECT_EQ(entry_count, expect == 1 ? 0 : 2) << phrase;
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(DataFile, AFieldWithoutNulLoadsAndReadsAsFortyBytes) {
  // Every byte of the entry is 'N', so no field has an end mark and reading must stop by itself
  // after 40 bytes.
  write_bytes(data_file_name, file_with_ciphertext(padded_ciphertext(bytes(entry_bytes, 'N'))));
  ASSERT_EQ(load_data(), 1);
  EXPECT_EQ(field_text(entry_table[0].target), std::string(40, 'N'));
  EXPECT_EQ(field_text(entry_table[0].passwd), std::string(40, 'N'));
}

TEST_F(DataFile, FailedRenameReportsAndKeepsTheOldFileAndNoTemporary) {
  // A directory in the way stops the rename even for root, whom a read-only folder would not hold
  // back.
  std::filesystem::create_directory(data_file_name);  // rename over it fails
  fill_table(1);
  save_data();
  EXPECT_EQ(messages, bare(msg_cannot_open));
  EXPECT_EQ(test::dir_listing(), std::set<std::string>{data_file_name});
  EXPECT_TRUE(std::filesystem::is_directory(data_file_name));
}

}  // namespace
}  // namespace velkora
