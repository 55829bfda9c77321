// The drop-down choice and the check list: Japanese texts, what the user's
// keys and clicks do, and what the program's own changes do not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "face_support.h"
#include "ui/platform/check_list.h"
#include "ui/platform/choice_box.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace velkora {
namespace {

class Lists : public testing::Test {
 protected:
  test_form owner;
  int runs = 0;
};

TEST_F(Lists, ChoiceRunsItsActionForTheUsersChoiceOnly) {
  choice_box* c = make_choice_box(&owner, {8, 8, 160, 22}, {"UTF-8", "Shift-JIS (CP932)"});
  on_choice(*c, [this] { ++runs; });
  EXPECT_EQ(choice_index(*c), 0);
  wchar_t text[32] = {};
  SendMessageW(c->handle(), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::wstring(text), L"Shift-JIS (CP932)");
  SetFocus(c->handle());
  SendMessageW(c->handle(), WM_KEYDOWN, VK_DOWN, 0);
  process_messages();
  EXPECT_EQ(choice_index(*c), 1);
  EXPECT_EQ(runs, 1);
  set_choice_index(*c, 0);
  set_choice_items(*c, {"（なし）", "1列目", "2列目"}, 2);
  EXPECT_EQ(choice_index(*c), 2);
  EXPECT_EQ(runs, 1) << "the program's changes run nothing";
}

TEST_F(Lists, CheckListTogglesByClickOnTheBoxAndBySpace) {
  check_list* l = make_check_list(&owner, {8, 8, 360, 200}, {{"行", 60}, {"ターゲット", 160}});
  on_check(*l, [this] { ++runs; });
  set_list_rows(*l, {{"2", "アマゾン"}, {"4", "銀行"}}, {true, false});
  ASSERT_EQ(list_row_count(*l), 2);
  wchar_t text[32] = {};
  ListView_GetItemText(l->handle(), 1, 1, text, 32);
  EXPECT_EQ(std::wstring(text), L"銀行");
  EXPECT_TRUE(row_checked(*l, 0));
  EXPECT_FALSE(row_checked(*l, 1));
  EXPECT_EQ(runs, 0) << "set_list_rows runs nothing";

  SetFocus(l->handle());
  SendMessageW(l->handle(), WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(l->handle(), WM_CHAR, L' ', 0);
  EXPECT_FALSE(row_checked(*l, 0)) << "Space on the current row, once";
  EXPECT_EQ(runs, 1);

  RECT row{};
  ListView_GetItemRect(l->handle(), 1, &row, LVIR_BOUNDS);
  const int y = (row.top + row.bottom) / 2;
  SendMessageW(l->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 8, y));
  SendMessageW(l->handle(), WM_LBUTTONUP, 0, MAKELPARAM(row.left + 8, y));
  EXPECT_TRUE(row_checked(*l, 1)) << "a click on the box";
  EXPECT_EQ(runs, 2);
  SendMessageW(l->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(row.left + 120, y));
  SendMessageW(l->handle(), WM_LBUTTONUP, 0, MAKELPARAM(row.left + 120, y));
  EXPECT_TRUE(row_checked(*l, 1)) << "a click on the text only chooses the row";
  EXPECT_EQ(runs, 2);
  process_messages();
}

}  // namespace
}  // namespace velkora
