// unlock_data: books written by builds with other derivation constants open
// with their own pass phrase; wrong phrases stay wrong; our books behave as
// load_data; a pass phrase change keeps the other build able to read.
#include "store/unlock.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "crypto/rijndael.h"
#include "store_test_support.h"
#include "support/cp932.h"
#include "support/store_state.h"

namespace velkora {
namespace {

using test::bytes;
using test::read_bytes;
using test::write_bytes;
using key_bytes = std::array<std::uint8_t, data_key_bytes>;

key_bytes key_in_hand() {
  key_bytes k;
  std::copy(data_key, data_key + data_key_bytes, k.begin());
  return k;
}

key_bytes key_of(std::string_view phrase, key_constants constants) {
  derive_key(phrase, constants);
  return key_in_hand();
}

// A phrase of n bytes, none of them NUL.
std::string phrase_of(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('!' + (i * 7) % 90);
  return s;
}

// The bytes of a phrase in hex, for messages.
std::string hex(const std::string& phrase) {
  std::string out;
  for (unsigned char c : phrase) out += "0123456789abcdef"[c >> 4], out += "0123456789abcdef"[c & 15];
  return "'" + out + "'";
}

// An empty book under data_key, computed here with the cipher alone:
// magic and verifier.
bytes empty_book_for_key_in_hand() {
  cipher_key key{};
  cipher_state state{};
  std::uint8_t out[data_key_bytes + block_size];
  EXPECT_EQ(key_setup(&key, dir_encrypt, 256, data_key), cipher_ok);
  EXPECT_EQ(mode_setup(&state, mode_cbc), cipher_ok);
  EXPECT_EQ(encrypt_padded(&state, &key, data_key, data_key_bytes, out), 48);
  bytes b(sizeof data_file_magic + data_key_bytes);
  std::memcpy(b.data(), data_file_magic, sizeof data_file_magic);
  std::memcpy(b.data() + sizeof data_file_magic, out, data_key_bytes);
  return b;
}

class Unlock : public test::data_dir_test {
 protected:
  // The store, table and key as in a new process in this directory.
  void new_process() {
    test::reset_store();
    messages.clear();
  }

  // The bytes save_data writes for n entries under the phrase and the
  // constants; the directory is left without a data file.
  bytes book_of(std::string_view phrase, key_constants constants, int n) {
    derive_key(phrase, constants);
    test::fill_table(n);
    image = test::image_copy();
    save_data();
    const bytes b = read_bytes(data_file_name);
    std::filesystem::remove(data_file_name);
    new_process();
    return b;
  }

  bytes image;  // of the last book_of
};

struct other_build {
  std::string phrase;
  key_constants constants;
};

std::vector<other_build> other_builds() {
  const std::string aikotoba = test::cp932("合言葉");  // 6 bytes
  return {
      {"", {0x00000000u, 0x00}},
      {"", {0xFFFFFFFFu, 0xFF}},
      {"", {0x12345678u, '0'}},
      {"", {our_key_constants.seed_start + 2, 0x5A}},  // only the seed differs
      {"k", {0x00000001u, 0x5A}},
      {"k", {0xDEADBEEFu, 0x01}},
      {"abc", {0x80000000u, 0x5A}},
      {"abc", {our_key_constants.seed_start ^ 0x10u, 0x5A}},
      {phrase_of(7), {our_key_constants.seed_start ^ 0x01u, 0x5A}},  // 7 bytes: one bit reaches the key
      {phrase_of(7), {0x7FFFFFFFu, 0x00}},
      {phrase_of(8), {0x00000001u, 0x01}},
      {phrase_of(20), {0xCAFEBABEu, 0x81}},
      {aikotoba, {0xCAFEBABDu, 0x81}},
      {aikotoba, {0x00000003u, 0x5A}},
  };
}

TEST_F(Unlock, OpensBooksOfOtherBuildsWithTheirPassPhrase) {
  for (const auto& c : other_builds()) {
    const std::string label = std::to_string(c.phrase.size()) + " bytes, start " +
                              std::to_string(c.constants.seed_start) + ", substitute " +
                              std::to_string(c.constants.empty_phrase_byte);
    write_bytes(data_file_name, book_of(c.phrase, c.constants, 3));
    const key_bytes theirs = key_of(c.phrase, c.constants);
    if (phrase_length(c.phrase) < constants_matter_below) {
      ASSERT_NE(theirs, key_of(c.phrase, our_key_constants)) << label << ": a case our key would open";
    }

    ASSERT_EQ(unlock_data(c.phrase), 1) << label;
    EXPECT_EQ(test::image_copy(), image) << label;
    EXPECT_EQ(key_in_hand(), theirs) << label;
    EXPECT_EQ(last_load_status(), data_file_status::loaded) << label;
    EXPECT_TRUE(messages.empty()) << label;
    EXPECT_EQ(key_of(c.phrase, book_key_constants()), theirs) << label << ": the constants remembered";
    if (phrase_length(c.phrase) >= constants_matter_below) {
      EXPECT_EQ(book_key_constants(), our_key_constants) << label;
    }
    std::filesystem::remove(data_file_name);
    new_process();
  }
}

TEST_F(Unlock, AWrongPhraseStaysWrong) {
  write_bytes(data_file_name, book_of("abc", {0x0BADF00Du, 0x41}, 2));
  const std::string wrong[] = {"", "a", "ab", "abd", "abcd", "ABC", phrase_of(7), "abc but longer"};
  for (const auto& phrase : wrong) {
    EXPECT_EQ(unlock_data(phrase), -1) << phrase;
    EXPECT_EQ(key_in_hand(), key_of(phrase, our_key_constants)) << phrase;
    EXPECT_EQ(entry_count, 0) << phrase;
    EXPECT_EQ(book_key_constants(), our_key_constants) << phrase;
    EXPECT_EQ(last_load_status(), data_file_status::not_loaded) << phrase;
  }
  EXPECT_TRUE(messages.empty());
}

// The empty phrase stands for a substitute byte typed, so its search meets
// the very keys this build gives one-byte phrases, and a phrase's search in
// general may meet our key of another short phrase: none of those opens a
// book. Our empty phrase is the phrase "Z" typed, by our own derivation.
TEST_F(Unlock, OurBooksOfShortPhrasesOpenWithNoOtherPhrase) {
  std::vector<std::string> ours;
  for (int c = 1; c < 256; ++c) ours.emplace_back(1, static_cast<char>(c));
  for (const std::string& p : {std::string("ab"), std::string("abc"), std::string("Zq"), std::string("Z12"),
                               test::cp932("合言葉"), phrase_of(7)})
    ours.push_back(p);
  for (const std::string& phrase : ours) {
    derive_key(phrase);
    write_bytes(data_file_name, empty_book_for_key_in_hand());
    std::vector<std::string> others{""};
    for (std::size_t n = 1; n < phrase.size(); ++n) others.push_back(phrase.substr(0, n));
    for (const std::string& other : others) {
      const int expected = other.empty() && phrase == "Z" ? 1 : -1;
      EXPECT_EQ(unlock_data(other), expected) << "book of " << hex(phrase) << ", typed " << hex(other);
    }
    EXPECT_EQ(unlock_data(phrase), 1) << hex(phrase);
  }
  EXPECT_TRUE(messages.empty());
}

// Another build whose constants differ from ours only in the substitute
// byte gives its empty phrase the very key ours gives that byte typed: the
// book cannot be told from ours of that one-byte phrase, and opens as such.
TEST_F(Unlock, AnEmptyPhraseBookThatIsOursForOneByteOpensWithThatByteOnly) {
  write_bytes(data_file_name, book_of("", {our_key_constants.seed_start, ' '}, 3));
  EXPECT_EQ(unlock_data(""), -1);
  EXPECT_EQ(unlock_data(" "), 1);
  EXPECT_EQ(test::image_copy(), image);
  EXPECT_EQ(book_key_constants(), our_key_constants);
}

// Whatever the file, unlock_data with a book of ours gives load_data's
// result, messages, status, table and key, and a save afterwards the same
// bytes.
struct our_case {
  const char* name;
  std::string phrase;  // typed
  bool file_present;
  int entries;         // of the book written under "k" (ours)
  std::size_t cut_to;  // 0: whole file
};

TEST_F(Unlock, OurBooksBehaveExactlyAsLoadData) {
  const our_case cases[] = {
      {"no file", "k", false, 0, 0},
      {"one-byte phrase", "k", true, 3, 0},
      {"empty book", "k", true, 0, 0},
      {"wrong phrase, long", "not the phrase", true, 3, 0},
      {"damaged: ciphertext of 20 bytes", "k", true, 3, 36 + 20},
      {"header only, shorter than 36 bytes", "k", true, 3, 20},
  };
  const bytes book = book_of("k", our_key_constants, 3);
  const bytes empty_book = book_of("k", our_key_constants, 0);
  for (const auto& c : cases) {
    struct outcome {
      int result;
      std::vector<std::string> messages;
      data_file_status status;
      bytes image;
      key_bytes key;
      bytes saved;
    };
    auto run = [&](auto unlock) {
      std::filesystem::remove(data_file_name);
      if (c.file_present) {
        bytes b = c.entries ? book : empty_book;
        if (c.cut_to) b.resize(c.cut_to);
        write_bytes(data_file_name, b);
      }
      new_process();
      test::fill_table(1);  // a table left from before shows whether a load replaced it
      outcome o;
      o.result = unlock();
      o.messages = messages;
      o.status = last_load_status();
      o.image = test::image_copy();
      o.key = key_in_hand();
      if (o.result == 1) {
        save_data();
        o.saved = read_bytes(data_file_name);
      }
      return o;
    };
    const outcome before = run([&] {
      derive_key(c.phrase);
      return load_data();
    });
    const outcome now = run([&] { return unlock_data(c.phrase); });
    EXPECT_EQ(now.result, before.result) << c.name;
    EXPECT_EQ(now.messages, before.messages) << c.name;
    EXPECT_EQ(now.status, before.status) << c.name;
    EXPECT_EQ(now.image, before.image) << c.name;
    EXPECT_EQ(now.key, before.key) << c.name;
    EXPECT_EQ(now.saved, before.saved) << c.name;
    EXPECT_EQ(book_key_constants(), our_key_constants) << c.name;
    if (c.file_present && c.cut_to == 0 && c.phrase == "k") {
      EXPECT_EQ(now.saved, c.entries ? book : empty_book) << c.name;
    }
  }
}

TEST_F(Unlock, ADamagedBookOfAnotherBuildIsReportedAsDamaged) {
  const key_constants theirs{0x00000011u, 0x22};
  bytes b = book_of("xy", theirs, 3);
  b.resize(36 + 20);
  write_bytes(data_file_name, b);
  test::fill_table(1);
  const bytes before = test::image_copy();
  EXPECT_EQ(unlock_data("xy"), 0);
  EXPECT_EQ(messages, bare(msg_damaged));
  EXPECT_EQ(test::image_copy(), before);
  EXPECT_EQ(key_in_hand(), key_of("xy", theirs));
  EXPECT_EQ(key_of("xy", book_key_constants()), key_of("xy", theirs));
  EXPECT_EQ(last_load_status(), data_file_status::not_loaded);
}

// After another build's book is opened, a pass phrase change derives with the
// book's constants; where the file revealed enough of them, the other
// build opens the new file with the new phrase.
struct change_case {
  std::string old_phrase;
  std::string new_phrase;
  bool known;
};

TEST_F(Unlock, APassPhraseChangeKeepsTheOtherBuildAbleToRead) {
  const key_constants theirs{0x0F0F0FADu, 0x41};  // every bit of the low byte, and the substitute, unlike ours
  const change_case cases[] = {
      {"abc", "xyz", true},
      {"abc", phrase_of(7), true},
      {"abc", phrase_of(20), true},
      {"", "", true},
      {"", "q", true},
      {"", test::cp932("合言葉"), true},
      {phrase_of(20), phrase_of(9), true},
      {"abc", "ab", false},
      {"abc", "", false},
  };
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.old_phrase.size()) + " -> " + std::to_string(c.new_phrase.size());
    write_bytes(data_file_name, book_of(c.old_phrase, theirs, 2));
    ASSERT_EQ(unlock_data(c.old_phrase), 1) << label;
    ASSERT_EQ(book_key_constants_known_for(c.new_phrase), c.known) << label;

    derive_key(c.new_phrase, book_key_constants());
    save_data();
    EXPECT_TRUE(messages.empty()) << label;
    new_process();
    derive_key(c.new_phrase, theirs);
    EXPECT_EQ(load_data(), c.known ? 1 : -1) << label << ": the other build reading";
    if (c.known) {
      EXPECT_EQ(test::image_copy(), image) << label;
    }
    if (phrase_length(c.new_phrase) < constants_matter_below) {
      new_process();
      EXPECT_EQ(unlock_data(c.new_phrase), 1) << label << ": this build reading";
    }
    std::filesystem::remove(data_file_name);
    new_process();
  }
}

// Every seed byte that start values can give a phrase, and every substitute
// byte, is found; between them every seed byte of the generator. The one
// key of each substitute byte that is ours for that byte typed opens with
// that byte instead. Empty books computed here keep it fast.
TEST_F(Unlock, TheSearchReachesEveryKeyOfEveryConstants) {
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  SCOPED_TRACE("random seed " + std::to_string(seed));
  auto random_phrase = [&](int len) {
    std::string p;
    for (int i = 0; i < len; ++i) p += static_cast<char>(1 + random() % 255);
    return p;
  };
  auto opens = [&](const std::string& phrase, key_constants constants) {
    derive_key(phrase, constants);
    const key_bytes theirs = key_in_hand();
    std::filesystem::remove(data_file_name);  // a truncating rewrite would flush to disk each time
    write_bytes(data_file_name, empty_book_for_key_in_hand());
    clear_data_key();
    const int r = unlock_data(phrase);
    const bool ok = r == 1 && key_in_hand() == theirs && key_of(phrase, book_key_constants()) == theirs;
    EXPECT_TRUE(ok) << phrase.size() << " bytes, start " << constants.seed_start << ", substitute "
                    << int{constants.empty_phrase_byte};
    return ok;
  };
  for (int len = 1; len < constants_matter_below; ++len)
    for (std::uint32_t low = 0; low < 256; ++low)
      if (!opens(random_phrase(len),
                 {(static_cast<std::uint32_t>(random()) & ~0xFFu) | low, static_cast<std::uint8_t>(random())}))
        return;
  // Seed byte 2 · start + substitute runs through all 256 values, once each.
  for (std::uint32_t substitute = 0; substitute < 256; ++substitute) {
    const std::uint32_t seed_byte = (substitute * 167) & 0xFF;
    const std::uint32_t start =
        (static_cast<std::uint32_t>(random()) & ~0x7Fu) | (((seed_byte - substitute) & 0xFF) >> 1);
    const key_constants theirs{start, static_cast<std::uint8_t>(substitute)};
    if (substitute != 0 && ((start ^ our_key_constants.seed_start) & 0x7F) == 0) {
      if (!opens(std::string(1, static_cast<char>(substitute)), theirs)) return;
      EXPECT_EQ(unlock_data(""), -1) << "substitute " << substitute;
      continue;
    }
    if (!opens("", theirs)) return;
  }
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace velkora
