// The strong book format: what it holds comes back exactly, under the right
// phrase only, and any change to the file is refused with nothing decoded.
// Small scrypt parameters keep these fast; the format is the same.
#include "store/strong_book.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "crypto/sha256.h"

namespace velkora {
namespace {

constexpr strong_params small{4, 1, 1};

std::array<std::uint8_t, strong_salt_bytes> salt_of(std::uint8_t b) {
  std::array<std::uint8_t, strong_salt_bytes> s;
  s.fill(b);
  return s;
}

std::array<std::uint8_t, strong_iv_bytes> iv_of(std::uint8_t b) {
  std::array<std::uint8_t, strong_iv_bytes> iv;
  iv.fill(b);
  return iv;
}

strong_key key_for(std::string_view phrase, std::uint8_t salt = 1, strong_params params = small) {
  strong_key key;
  EXPECT_EQ(derive_strong_key(phrase, params, salt_of(salt), key), strong_status::ok);
  return key;
}

const std::vector<entry_row> sample = {
    {"アマゾン", "yamada@example.jp", "ソ十表-2026"},
    {"Bank €", "bob", std::string(255, 'x')},
    {"", "", ""},
    {"😀", "ä", "\\~"},
};

std::vector<std::uint8_t> sample_file(const strong_key& key, std::uint8_t iv = 7) {
  strong_encoding encoded = encode_strong_book(key, sample, iv_of(iv));
  EXPECT_EQ(encoded.status, strong_status::ok);
  return encoded.file;
}

TEST(StrongBook, RowsComeBackExactlyUnderTheRightPhraseOnly) {
  const strong_key key = key_for("open sesame");
  const std::vector<std::uint8_t> file = sample_file(key);
  const strong_header header = read_strong_header(file);
  ASSERT_EQ(header.status, strong_status::ok);
  EXPECT_EQ(header.params, small);
  EXPECT_EQ(header.salt, salt_of(1));

  std::vector<entry_row> rows;
  ASSERT_EQ(decode_strong_book(file, key_for("open sesame"), rows), strong_status::ok);
  ASSERT_EQ(rows.size(), sample.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].target, sample[i].target);
    EXPECT_EQ(rows[i].id, sample[i].id);
    EXPECT_EQ(rows[i].passwd, sample[i].passwd);
  }
  EXPECT_EQ(decode_strong_book(file, key_for("open sesamE"), rows), strong_status::wrong_phrase);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(decode_strong_book(file, key_for("open sesame", 2), rows), strong_status::wrong_phrase)
      << "another salt, another key";

  const std::vector<entry_row> none;
  const strong_encoding empty = encode_strong_book(key, none, iv_of(1));
  ASSERT_EQ(empty.status, strong_status::ok);
  EXPECT_EQ(decode_strong_book(empty.file, key, rows), strong_status::ok);
  EXPECT_TRUE(rows.empty());
}

TEST(StrongBook, EverySaveLooksNewAndEveryPhraseChangeHasItsOwnSalt) {
  const strong_key key = key_for("p");
  EXPECT_NE(sample_file(key, 1), sample_file(key, 2)) << "a fresh IV, other bytes throughout";
  EXPECT_NE(key_for("p", 1).encrypt, key_for("p", 2).encrypt);
  EXPECT_NE(key.encrypt, key.authenticate);
  EXPECT_NE(key.encrypt, key.check);
}

// Each field of the file changed, and the file cut or lengthened: nothing
// is decoded, and a reader can tell what to say.
TEST(StrongBook, AChangedFileIsRefusedWithNothingDecoded) {
  const strong_key key = key_for("p");
  const std::vector<std::uint8_t> good = sample_file(key);
  const std::size_t tag_at = good.size() - strong_tag_bytes;
  struct {
    const char* name;
    std::size_t at;
    strong_status expected;
  } flips[] = {
      {"magic", 0, strong_status::damaged},
      {"version", 8, strong_status::refused},
      {"key derivation", 10, strong_status::refused},
      {"log2 N", 11, strong_status::damaged},
      {"r", 12, strong_status::damaged},
      {"p", 14, strong_status::damaged},
      {"salt", 16, strong_status::damaged},
      {"IV", 48, strong_status::damaged},
      {"key check", 64, strong_status::wrong_phrase},
      {"ciphertext length", 96, strong_status::damaged},
      {"first ciphertext byte", 100, strong_status::damaged},
      {"last ciphertext byte", tag_at - 1, strong_status::damaged},
      {"tag", tag_at, strong_status::damaged},
      {"last tag byte", good.size() - 1, strong_status::damaged},
  };
  for (const auto& f : flips) {
    std::vector<std::uint8_t> file = good;
    file[f.at] ^= 0x02;  // r and p stay valid: 1 becomes 3
    std::vector<entry_row> rows = {{"kept", "?", "?"}};
    EXPECT_EQ(decode_strong_book(file, key, rows), f.expected) << f.name;
    EXPECT_TRUE(rows.empty()) << f.name;
  }
  std::vector<entry_row> rows;
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  EXPECT_EQ(decode_strong_book(cut, key, rows), strong_status::damaged) << "cut by a byte";
  const std::vector<std::uint8_t> cut_block(good.begin(), good.end() - 16);
  EXPECT_EQ(decode_strong_book(cut_block, key, rows), strong_status::damaged) << "cut by a block";
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_EQ(decode_strong_book(longer, key, rows), strong_status::damaged) << "a byte added";
  EXPECT_EQ(decode_strong_book({}, key, rows), strong_status::damaged) << "empty";
}

TEST(StrongBook, ParametersBeyondTheCapsAreRefusedBeforeAnyDerivation) {
  strong_key key;
  const struct {
    strong_params params;
    bool allowed;
  } cases[] = {
      {strong_defaults, true}, {{19, 8, 1}, true},  // 512 MiB
      {{20, 8, 1}, false},                          // 1 GiB and the blocks beside it
      {{21, 8, 1}, false},                          // 2 GiB
      {{17, 8, 65}, false},                         // just over 16 times the work
      {{17, 8, 64}, true},     {{0, 8, 1}, false},  {{17, 0, 1}, false},
      {{17, 8, 0}, false},     {{63, 8, 1}, false}, {{255, 65535, 65535}, false},
  };
  for (const auto& c : cases) {
    const bool expected = c.allowed;
    EXPECT_EQ(strong_params_allowed(c.params), expected)
        << int(c.params.log2_n) << " " << c.params.r << " " << c.params.p;
    if (!expected) {
      EXPECT_EQ(derive_strong_key("p", c.params, salt_of(1), key), strong_status::refused);
    }
  }
  // The same in a file's header, whatever the rest says.
  std::vector<std::uint8_t> file = sample_file(key_for("p"));
  file[11] = 30;
  EXPECT_EQ(read_strong_header(file).status, strong_status::refused);
}

TEST(StrongBook, RowsTheFormatCannotHoldAreNotWritten) {
  const strong_key key = key_for("p");
  const std::vector<std::vector<entry_row>> unfit = {
      std::vector<entry_row>(101, entry_row{"t", "i", "p"}),
      {{std::string(256, 'x'), "i", "p"}},
      {{"t", "\xFF", "p"}},
      {{"t", "i", std::string("a\0b", 3)}},
  };
  for (const auto& rows : unfit) {
    const strong_encoding e = encode_strong_book(key, rows, iv_of(1));
    EXPECT_EQ(e.status, strong_status::unfit);
    EXPECT_TRUE(e.file.empty());
  }
  EXPECT_EQ(encode_strong_book(key, std::vector<entry_row>(100, entry_row{"t", "i", "p"}), iv_of(1)).status,
            strong_status::ok);
}

// The format as documented, byte for byte: a reader written from the
// document must give these bytes, and so must every later version of ours.
TEST(StrongBook, TheBytesOfAKnownBookStayTheSame) {
  const std::vector<entry_row> rows = {{"bank", "bob", "pw1"}};
  const strong_encoding e = encode_strong_book(key_for("open sesame", 0x5A), rows, iv_of(0xA5));
  ASSERT_EQ(e.status, strong_status::ok);
  ASSERT_EQ(e.file.size(), 148u);
  const std::vector<std::uint8_t> header(e.file.begin(), e.file.begin() + 16);
  EXPECT_EQ(header,
            (std::vector<std::uint8_t>{0x56, 0x4B, 0x42, 0x31, 0x0D, 0x0A, 0x1A, 0x0A, 1, 0, 1, 4, 1, 0, 1, 0}));
  std::uint8_t digest[sha256_bytes];
  sha256(e.file.data(), e.file.size(), digest);
  std::string hex;
  for (std::uint8_t b : digest) hex += "0123456789abcdef"[b >> 4], hex += "0123456789abcdef"[b & 15];
  EXPECT_EQ(hex, "211610d4b3c9d95a9eb45802b25a512b2709d13d20e77539ac723853af83f8f2");
}

}  // namespace
}  // namespace velkora
