// The find field's rule: what a Japanese user types several ways finds the
// same entries.
#include "search_text.h"

#include <gtest/gtest.h>

namespace velkora {
namespace {

TEST(SearchText, FindsAcrossCaseWidthKanaAndVoicedMarks) {
  struct {
    const char* text;
    const char* typed;
    bool found;
  } cases[] = {
      {"gmail", "Ｇｍａｉｌ", true},
      {"Gmail", "gmail", true},
      {"ＧＭＡＩＬ　仕事", "mail 仕", true},
      {"アマゾン", "ｱﾏｿﾞﾝ", true},
      {"アマゾン", "あまぞん", true},
      {"あまぞん", "アマゾン", true},
      {"ｱﾏｿﾞﾝ", "ぞん", true},
      {"ポイント", "ﾎﾟｲﾝﾄ", true},
      {"ヴィーナス", "ｳﾞｨｰﾅｽ", true},
      {"ガ", "か\u3099", true},  // a combining voiced mark, as some systems store it
      {"アマソン", "あまぞん", false},
      {"ハ", "パ", false},
      {"bank", "", true},
      {"bank", "bank2", false},
      {"ID-１２３", "id-123", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(search_matches(c.text, c.typed), c.found) << c.text << " / " << c.typed;
}

TEST(SearchText, BytesThatAreNotUtf8MatchOnlyThemselves) {
  EXPECT_TRUE(search_matches("a\xFF" "b", "\xFF"));
  EXPECT_FALSE(search_matches("a\xFF" "b", "\xFE"));
  EXPECT_FALSE(search_matches("\xE3\x82", "\xE3\x82\xA2")) << "a cut character is not the whole one";
  EXPECT_EQ(search_fold("\xC0\xAF"), (std::u32string{0xDCC0, 0xDCAF})) << "an overlong form is two stray bytes";
}

}  // namespace
}  // namespace velkora
