// The CP932 codec on the system's code page 932.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "support/strong_phrases.h"
#include "ui/platform/cp932_codec.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

struct decode_case {
  const char* name;
  std::string bytes;
  std::string replaced;  // UTF-8
  std::string dropped;
};

const decode_case decode_cases[] = {
    {"ascii", "abc 123", "abc 123", "abc 123"},
    {"hiragana", "\x82\xA0\x82\xA2", "あい", "あい"},
    {"katakana", "\x83\x41\x83\x43", "アイ", "アイ"},
    {"half_width_kana", "\xB1\xB2", "ｱｲ", "ｱｲ"},
    {"kanji", "\x8A\xBF\x8E\x9A", "漢字", "漢字"},
    {"wave_dash_bytes", "\x81\x60", "～", "～"},
    {"cut_at_the_end", "a\x82", "a\xEF\xBF\xBD", "a"},
    {"lone_lead_byte", "\x82", "\xEF\xBF\xBD", ""},
    {"bad_trail_byte", "\x81\x20x", "\xEF\xBF\xBD x", " x"},
    {"unassigned_pair", "\x85\x40", "\xEF\xBF\xBD@", "@"},
    {"empty", "", "", ""},
};

class Cp932Decode : public testing::TestWithParam<decode_case> {};

TEST_P(Cp932Decode, ReplacesOrDropsWhatIsNoCharacter) {
  const decode_case& c = GetParam();
  EXPECT_EQ(cp932_to_utf8(c.bytes, undecodable::replace), c.replaced);
  EXPECT_EQ(cp932_to_utf8(c.bytes, undecodable::drop), c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Table, Cp932Decode, testing::ValuesIn(decode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct encode_case {
  const char* name;
  std::string utf8;
  std::optional<std::string> bytes;
};

const encode_case encode_cases[] = {
    {"ascii", "abc 123", "abc 123"},
    {"kana_and_kanji", "あア漢字ｱ", "\x82\xA0\x83\x41\x8A\xBF\x8E\x9A\xB1"},
    {"fullwidth_tilde", "～", "\x81\x60"},
    {"wave_dash_takes_its_look_alike", "〜", "\x81\x60"},
    {"jis_look_alikes", "‖−¢£¬—¥‾", "\x81\x61\x81\x7C\x81\x91\x81\x92\x81\xCA\x81\x5C\x5C\x7E"},
    {"accented_letter_has_no_form", "café", std::nullopt},
    {"emoji_has_no_form", "a\xF0\x9F\x98\x80", std::nullopt},
    {"not_utf8", "a\xFF", std::nullopt},
    {"empty", "", ""},
};

class Cp932Encode : public testing::TestWithParam<encode_case> {};

TEST_P(Cp932Encode, MapsAsThePlatformDoes) {
  const encode_case& c = GetParam();
  EXPECT_EQ(utf8_to_cp932_mapped(c.utf8), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, Cp932Encode, testing::ValuesIn(encode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The suite runs under an English and a Japanese Wine; the Japanese run
// names its code page, so a missing locale cannot pass as Japanese.
TEST(SystemCodePage, IsTheOneTheRunAsksFor) {
  const char* wanted = std::getenv("VELKORA_CODE_PAGE");
  if (!wanted) GTEST_SKIP() << "the run asks for no code page";
  EXPECT_EQ(GetACP(), std::stoul(wanted));
}

TEST(Cp932RoundTrip, JapaneseTextComesBack) {
  const std::string text = "パスワード帳：ログインＩＤ（全角）ｶﾅ";
  const auto bytes = utf8_to_cp932_mapped(text);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(cp932_to_utf8(*bytes, undecodable::replace), text);
}

// The same bytes as the Linux face gives (tests/ui/strong_book_ui_test.cpp),
// through the system's own normalisation.
TEST(StrongPhrase, WhatEitherSystemTypesForOneKeyGivesTheSameBytes) {
  for (const test::typed_phrase_case& c : test::typed_phrase_cases())
    EXPECT_EQ(strong_phrase_bytes(c.typed), c.bytes) << c.name;
  EXPECT_FALSE(utf8_nfc("\xFF"));
}

}  // namespace
}  // namespace velkora
