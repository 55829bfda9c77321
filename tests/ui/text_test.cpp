// CP932 <-> Unicode at the UI edge.
#include <gtest/gtest.h>

#include "ui/platform/text.h"

namespace velkora {
namespace {

struct decode_case {
  std::string bytes;
  QString text;
};

class cp932_decode : public ::testing::TestWithParam<decode_case> {};

TEST_P(cp932_decode, NeverFails) { EXPECT_EQ(from_cp932(GetParam().bytes), GetParam().text); }

const QChar bad = QChar::ReplacementCharacter;
INSTANTIATE_TEST_SUITE_P(
    Cases, cp932_decode,
    ::testing::Values(decode_case{"", ""}, decode_case{"abc", "abc"},
                      decode_case{"\x82\xa0\x82\xa2", "あい"},                  // hiragana
                      decode_case{"\xb1\xb2", "ｱｲ"},                            // half-width katakana
                      decode_case{"\x87\x40", "①"},                             // NEC special row
                      decode_case{"\\~", "\\~"},                                 // ASCII stays ASCII
                      decode_case{"ab\x82", QString("ab") + bad},                // cut after a lead byte
                      decode_case{"\x82 ", QString(bad) + " "},                  // lead byte, no trail
                      decode_case{"\xa0x", QString(bad) + "x"},                  // unused byte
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
  EXPECT_FALSE(to_cp932(QString(QChar(0xD800))).has_value());                      // lone surrogate
  EXPECT_FALSE(cp932_refusal_text().isEmpty());
}

}  // namespace
}  // namespace velkora
