// CP932 <-> Unicode at the UI edge.
#include "ui/platform/text.h"

#include <gtest/gtest.h>

#include <QList>
#include <optional>
#include <string>

#include "support/look_alikes.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

struct decode_case {
  std::string bytes;
  QString text;
};

class cp932_decode : public ::testing::TestWithParam<decode_case> {};

TEST_P(cp932_decode, NeverFails) { EXPECT_EQ(QString::fromStdString(from_cp932(GetParam().bytes)), GetParam().text); }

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
    auto bytes = to_cp932(from_cp932(s)).bytes;
    ASSERT_TRUE(bytes.has_value()) << s;
    EXPECT_EQ(*bytes, s);
  }
}

// The text as the forms take it from an edit.
std::string typed_text(const QString& text) {
  edit e;
  e.setText(text);
  return edit_text(e);
}

// The first character that would not come back as itself is named.
TEST(cp932_encode, RefusesWhatItCannotGiveBack) {
  struct {
    const char* name;
    QString text;
    char32_t refused;
  } const cases[] = {
      {"emoji", QString::fromUtf8("pass\xF0\x9F\x98\x80"), U'\U0001F600'},
      {"accented letter", QString::fromUtf8("caf\xC3\xA9"), U'\u00E9'},
      // A face hands over UTF-8, which has no lone surrogate: it arrives as U+FFFD.
      {"lone surrogate", QString("a") + QChar(0xD800), QChar::ReplacementCharacter},
      {"tag character, which glibc drops", QString::fromUtf8("a\xF3\xA0\x80\x81"), U'\U000E0001'},
      {"wave dash after text that converts", QString::fromUtf8("ab\xe3\x80\x9c\xF0\x9F\x98\x80"), U'\u301C'},
  };
  for (const auto& c : cases) {
    const cp932_conversion got = to_cp932(typed_text(c.text));
    EXPECT_FALSE(got.bytes.has_value()) << c.name;
    EXPECT_EQ(got.refused, c.refused) << c.name;
  }
  EXPECT_EQ(QString::fromStdString(cp932_refusal_text(U'\U0001F600')),
            QString::fromUtf8("「\xF0\x9F\x98\x80」(U+1F600) は Shift-JIS (CP932) で表せないため、受け付けられません。"
                              "その文字を取り除いてください。"));
  EXPECT_EQ(cp932_length_text(40), "保存できるのは Shift-JIS (CP932) で40バイト（半角40文字、全角20文字）までです。");
}

class look_alike_text : public ::testing::TestWithParam<test::look_alike> {};

// A stored character must come back as typed; the pass phrase keeps the
// bytes it always had, so books whose phrase holds one still open.
TEST_P(look_alike_text, IsRefusedForStoringNamingTheOneToUseButKeptInThePhrase) {
  const test::look_alike& l = GetParam();
  const QString typed = QString::fromStdString(l.typed), instead = QString::fromStdString(l.instead);
  const char32_t c = typed.toUcs4().front();
  const cp932_conversion refused = to_cp932(("ab" + typed + "cd").toStdString());
  EXPECT_FALSE(refused.bytes.has_value());
  EXPECT_EQ(refused.refused, c);
  EXPECT_EQ(to_cp932(l.instead).bytes, l.instead_bytes);
  EXPECT_EQ(to_cp932(l.typed).refused, c);
  EXPECT_EQ(phrase_to_cp932("ab" + l.typed + "cd"), "ab" + l.typed_bytes + "cd");
  EXPECT_EQ(QString::fromStdString(cp932_refusal_text(c)),
            QStringLiteral("「%1」(%2) は Shift-JIS (CP932) で保存すると別の文字に変わるため、受け付けられません。"
                           "代わりに「%3」(%4) を使ってください。")
                .arg(typed, l.typed_code, instead, l.instead_code));
}

INSTANTIATE_TEST_SUITE_P(Pairs, look_alike_text, ::testing::ValuesIn(test::look_alikes()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(phrase_to_cp932, RefusesOnlyWhatHasNoCp932Form) {
  EXPECT_FALSE(phrase_to_cp932("pass\xF0\x9F\x98\x80").has_value());
  EXPECT_EQ(phrase_to_cp932("\xe5\x90\x88"), "\x8d\x87");  // 合
  EXPECT_FALSE(cp932_refusal_text().empty());
}

// The UTF-8 of a CSV file written elsewhere: converted, or refused whole.
TEST(utf8_to_cp932, ConvertsWhatCp932HoldsAndRefusesTheRest) {
  struct {
    const char* name;
    std::string utf8;
    std::optional<std::string> cp932;
    char32_t refused;
  } const cases[] = {
      {"empty", "", "", 0},
      {"ASCII", "a,b\\~", "a,b\\~", 0},
      {"kana and kanji", "\xe3\x83\x91\xe8\xa1\xa8", "\x83\x70\x95\x5c", 0},  // パ表
      {"half-width katakana", "\xef\xbd\xb1", "\xb1", 0},                     // ｱ
      {"full-width tilde", "\xef\xbd\x9e", "\x81\x60", 0},                    // ～
      {"wave dash as Linux editors write it", "\xe3\x80\x9c", std::nullopt, U'\u301C'},
      {"emoji", "pass\xf0\x9f\x98\x80", std::nullopt, U'\U0001F600'},
      {"not UTF-8",
       "a\x80"
       "b",
       std::nullopt, QChar::ReplacementCharacter},
      {"cut inside a character", "\xe3\x83", std::nullopt, QChar::ReplacementCharacter},
      {"byte-order mark",
       "\xef\xbb\xbf"
       "a",
       std::nullopt, U'\uFEFF'},
  };
  for (const auto& c : cases) {
    const cp932_conversion got = to_cp932(c.utf8);
    EXPECT_EQ(got.bytes, c.cp932) << c.name;
    if (!c.cp932) {
      EXPECT_EQ(got.refused, c.refused) << c.name;
    }
  }
}

}  // namespace
}  // namespace velkora
