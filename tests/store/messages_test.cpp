#include "store/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cp932.h"

namespace velkora {
namespace {

// UTF-8 to CP932 through the system's converter, independent of the stored
// bytes.
std::string to_cp932(const std::string& utf8) { return test::cp932(utf8); }

struct prefix_case {
  int kind;
  const char* utf8;
};

TEST(ComposeError, PrefixesAreTheCp932BytesOfTheExactTexts) {
  const prefix_case cases[] = {
      {1, "これ以上登録できません "},
      {2, "データファイルを開けません "},
      {3, "データファイルが壊れています "},
      {4, "Can not open save file "},
      {5, "暗号化に失敗しました "},
      {6, "利用できないPass phraseです "},
      {7, "Unknown error"},
      {100, "Unknown error"},
      {0, "Unknown error"},
      {-1, "Unknown error"},
  };
  for (const auto& c : cases) EXPECT_EQ(compose_error(c.kind, ""), to_cp932(c.utf8)) << c.kind;
}

TEST(ComposeError, DetailFollowsThePrefixDirectly) {
  EXPECT_EQ(compose_error(2, "/home/u/a.csv"), to_cp932("データファイルを開けません /home/u/a.csv"));
  EXPECT_EQ(compose_error(9, "x"), "Unknown errorx");
}

TEST(ComposeError, KeepsADetailOfAnyLengthWhole) {
  const std::string detail(100000, 'd');
  const std::string text = compose_error(2, detail);
  EXPECT_EQ(text.size(), compose_error(2, "").size() + detail.size());
  EXPECT_EQ(text.substr(text.size() - detail.size()), detail);
}

TEST(ShowError, HandsTheComposedTextToTheInstalledDisplay) {
  std::vector<std::string> shown;
  const auto old = set_message_display([&](std::string_view t) { shown.emplace_back(t); });
  show_error(3, "");
  show_text("plain");
  set_message_display(old);
  EXPECT_EQ(shown, (std::vector<std::string>{compose_error(3, ""), "plain"}));
}

TEST(ShowError, AnEmptyDisplayDropsMessages) {
  const auto old = set_message_display({});
  show_error(1, "dropped");
  EXPECT_FALSE(static_cast<bool>(set_message_display(old)));
}

}  // namespace
}  // namespace velkora
