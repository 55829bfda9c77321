// CP932 <-> Unicode at the UI edge.
#include "ui/platform/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velkora {
namespace {

struct decode_case {
  std::string bytes;
  QString text;
};

class cp932_decode : public ::testing::TestWithParam<decode_case> {};

TEST_P(cp932_decode, NeverFails) { EXPECT_EQ(from_cp932(GetParam().bytes), GetParam().text); }

const QChar bad = QChar::ReplacementCharacter;
INSTANTIATE_TEST_SUITE_P(Cases, cp932_decode,
                         ::testing::Values(decode_case{"", ""}, decode_case{"abc", "abc"},
                                           decode_case{"\x82\xa0\x82\xa2", "あい"},     // hiragana
                                           decode_case{"\xb1\xb2", "ｱｲ"},               // half-width katakana
                                           decode_case{"\x87\x40", "①"},                // NEC special row
                                           decode_case{"\\~", "\\~"},                   // ASCII stays ASCII
                                           decode_case{"ab\x82", QString("ab") + bad},  // cut after a lead byte
                                           decode_case{"\x82 ", QString(bad) + " "},    // lead byte, no trail
                                           decode_case{"\xa0x", QString(bad) + "x"},    // unused byte
                                           decode_case{std::string(300, 'a') + "\x82", QString(300, 'a') + bad}));

TEST(cp932_encode, RoundTripsWhatItHolds) {
  for (const char* s : {"", "abc", "\x82\xa0\x82\xa2", "\xb1\xb2", "\x87\x40", "\x93\x63\x92\x86"}) {
    auto bytes = to_cp932(from_cp932(s));
    ASSERT_TRUE(bytes.has_value()) << s;
    EXPECT_EQ(*bytes, s);
  }
}

TEST(cp932_encode, RefusesWhatItCannotHold) {
  EXPECT_FALSE(to_cp932(QString::fromUtf8("pass\xF0\x9F\x98\x80")).has_value());  // emoji
  EXPECT_FALSE(to_cp932(QString::fromUtf8("\xC3\xA9")).has_value());              // é
  EXPECT_FALSE(to_cp932(QString(QChar(0xD800))).has_value());                     // lone surrogate
  EXPECT_FALSE(cp932_refusal_text().isEmpty());
}

// The UTF-8 of a CSV file written elsewhere: converted, or refused whole.
TEST(cp932_from_utf8, ConvertsWhatCp932HoldsAndRefusesTheRest) {
  struct {
    const char* name;
    std::string utf8;
    std::optional<std::string> cp932;
  } const cases[] = {
      {"empty", "", ""},
      {"ASCII", "a,b\\~", "a,b\\~"},
      {"kana and kanji", "\xe3\x83\x91\xe8\xa1\xa8", "\x83\x70\x95\x5c"},   // パ表
      {"half-width katakana", "\xef\xbd\xb1", "\xb1"},                      // ｱ
      {"wave dash as Linux editors write it", "\xe3\x80\x9c", "\x81\x60"},  // 〜
      {"emoji", "pass\xf0\x9f\x98\x80", std::nullopt},
      {"not UTF-8",
       "a\x80"
       "b",
       std::nullopt},
      {"cut inside a character", "\xe3\x83", std::nullopt},
      {"byte-order mark",
       "\xef\xbb\xbf"
       "a",
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(cp932_from_utf8(c.utf8), c.cp932) << c.name;
}

}  // namespace
}  // namespace velkora
