// Labels, buttons and edits, the design pixels and the form font.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "face_support.h"
#include "ui/win32/win32_face.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <imm.h>
#include <inputscope.h>
// clang-format on

namespace velkora {
namespace {

struct scale_case {
  int dpi;
  design_rect expected;
};

class DesignScale : public testing::TestWithParam<scale_case> {};

TEST_P(DesignScale, ScalesEveryEdgeAndRoundsToNearest) {
  const design_rect r = scale_design(design_rect{8, 10, 75, 25}, GetParam().dpi);
  const design_rect& e = GetParam().expected;
  EXPECT_EQ(r.left, e.left);
  EXPECT_EQ(r.top, e.top);
  EXPECT_EQ(r.width, e.width);
  EXPECT_EQ(r.height, e.height);
  EXPECT_EQ(unscale_design(scale_design(75, GetParam().dpi), GetParam().dpi), 75);
}

INSTANTIATE_TEST_SUITE_P(Dpi, DesignScale,
                         testing::Values(scale_case{96, {8, 10, 75, 25}}, scale_case{144, {12, 15, 113, 38}},
                                         scale_case{192, {16, 20, 150, 50}}));

class Controls : public testing::Test {
 protected:
  test_form owner;
};

TEST_F(Controls, EditKeepsJapaneseTextAndItsModifiedMark) {
  edit* e = make_edit(&owner, {8, 8, 200, 21});
  set_edit_text(*e, "ログイン〜漢字ｶﾅ");
  EXPECT_EQ(edit_text(*e), "ログイン〜漢字ｶﾅ");
  EXPECT_FALSE(edit_modified(*e));
  SendMessageW(e->handle(), EM_SETSEL, 100, 100);  // the caret at the end
  SendMessageW(e->handle(), WM_CHAR, L'あ', 0);    // typed as the input method hands it over
  EXPECT_TRUE(edit_modified(*e));
  EXPECT_EQ(edit_text(*e), "ログイン〜漢字ｶﾅあ");
  set_edit_text(*e, "x");
  EXPECT_FALSE(edit_modified(*e));
  clear_edit(*e);
  EXPECT_EQ(edit_text(*e), "");
}

TEST_F(Controls, MaskedEditShowsDotsKeepsTextAndTheInputMethod) {
  edit* e = make_edit(&owner, {8, 8, 200, 21});
  set_edit_text(*e, "秘密");
  set_masked(*e, true);
  EXPECT_TRUE(is_masked(*e));
  EXPECT_TRUE(GetWindowLongW(e->handle(), GWL_STYLE) & ES_PASSWORD);
  EXPECT_EQ(SendMessageW(e->handle(), EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
  EXPECT_EQ(edit_text(*e), "秘密");
  HIMC context = ImmGetContext(e->handle());
  EXPECT_NE(context, nullptr);
  if (context) ImmReleaseContext(e->handle(), context);
  set_masked(*e, false);
  EXPECT_FALSE(is_masked(*e));
  EXPECT_FALSE(GetWindowLongW(e->handle(), GWL_STYLE) & ES_PASSWORD);
}

// Wine has no input scopes: the request is seen through the seam; the open
// status Wine keeps.
TEST_F(Controls, PhraseEditKeepsTheInputMethodFromLearningAndStartsItOff) {
  replaced_system_calls seam;
  std::vector<std::pair<HWND, int>> scopes;
  seam.calls().set_input_scope = [&](window_handle window, int scope) {
    scopes.emplace_back(window, scope);
    return true;
  };
  edit* earlier = make_edit(&owner, {8, 8, 200, 21});
  HIMC context = ImmGetContext(earlier->handle());
  ASSERT_NE(context, nullptr);
  ImmSetOpenStatus(context, TRUE);  // the user typed kana there
  ImmReleaseContext(earlier->handle(), context);
  edit* password = make_edit(&owner, {8, 40, 200, 21});
  set_masked(*password, true);
  edit* phrase = make_edit(&owner, {8, 72, 200, 21});
  mask_phrase(*phrase);

  EXPECT_TRUE(is_masked(*phrase));
  EXPECT_EQ(scopes, (std::vector<std::pair<HWND, int>>{{phrase->handle(), IS_PRIVATE}}));
  context = ImmGetContext(phrase->handle());
  ASSERT_NE(context, nullptr) << "the input method stays usable";
  EXPECT_FALSE(ImmGetOpenStatus(context));
  ImmReleaseContext(phrase->handle(), context);
}

TEST_F(Controls, EnterInAnEditGoesToItsHandlerOnly) {
  edit* e = make_edit(&owner, {8, 8, 200, 21});
  int entered = 0;
  on_enter(*e, [&] { ++entered; });
  set_edit_text(*e, "abc");
  SendMessageW(e->handle(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(e->handle(), WM_CHAR, L'\r', 0);
  SendMessageW(e->handle(), WM_KEYDOWN, VK_RETURN, 1 << 24);  // keypad Enter: the extended key
  EXPECT_EQ(entered, 2);
  EXPECT_EQ(edit_text(*e), "abc");
  EXPECT_FALSE(edit_modified(*e));
}

TEST_F(Controls, LabelSizesItselfToItsTextFixedLabelDoesNot) {
  label* sized = make_label(&owner, "短い", 8, 8);
  const int short_width = bounds(*sized).width;
  EXPECT_GT(short_width, 0);
  set_label_text(*sized, "ずっと長いラベルの文字列");
  EXPECT_GT(bounds(*sized).width, short_width * 3);
  EXPECT_EQ(bounds(*sized).left, 8);

  label* fixed = make_fixed_label(&owner, "固定", {8, 40, 120, 30});
  set_label_text(*fixed, "ずっと長いラベルの文字列ずっと長いラベルの文字列");
  const design_rect b = bounds(*fixed);
  EXPECT_EQ(b.left, 8);
  EXPECT_EQ(b.top, 40);
  EXPECT_EQ(b.width, 120);
  EXPECT_EQ(b.height, 30);
}

TEST_F(Controls, ButtonIsNeverADefaultButtonAndClicks) {
  int clicks = 0;
  button* b = make_button(&owner, "OK", {8, 8, 75, 25}, [&] { ++clicks; });
  EXPECT_EQ(GetWindowLongW(b->handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  SendMessageW(b->handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, BoundsAreDesignPixelsRelativeToTheParent) {
  edit* e = make_edit(&owner, {10, 20, 150, 21});
  set_bounds(*e, {30, 40, 100, 24});
  const design_rect b = bounds(*e);
  EXPECT_EQ(b.left, 30);
  EXPECT_EQ(b.top, 40);
  EXPECT_EQ(b.width, 100);
  EXPECT_EQ(b.height, 24);
  EXPECT_EQ(bounds(owner).left, 0);
  EXPECT_GT(bounds(owner).width, 0);
}

TEST_F(Controls, DeletingAControlEarlyLeavesTheParentSound) {
  edit* e = make_edit(&owner, {10, 20, 150, 21});
  HWND window = e->handle();
  delete e;
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(Controls, FormFontIsJapaneseAtTwelvePixels) {
  EXPECT_EQ(form_font().pixel_size, 12);
  label* l = make_label(&owner, "漢字", 8, 8);
  HDC dc = GetDC(l->handle());
  auto font = reinterpret_cast<HFONT>(SendMessageW(l->handle(), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  EXPECT_EQ(GetTextCharset(dc), SHIFTJIS_CHARSET);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 12);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(l->handle(), dc);
  RecordProperty("font_family", form_font().family);
  std::printf("form font: chosen \"%s\", drawn with face of %d characters\n", form_font().family.c_str(),
              static_cast<int>(wcslen(face)));
}

TEST_F(Controls, TabFollowsTheTabOrder) {
  edit* first = make_edit(&owner, {8, 8, 100, 21});
  edit* second = make_edit(&owner, {8, 40, 100, 21});
  button* third = make_button(&owner, "OK", {8, 70, 75, 25}, nullptr);
  set_tab_order({third, second, first});
  set_focus(*third);
  PostMessageW(third->handle(), WM_KEYDOWN, VK_TAB, 0);
  process_messages();
  EXPECT_EQ(GetFocus(), second->handle());
  PostMessageW(second->handle(), WM_KEYDOWN, VK_TAB, 0);
  process_messages();
  EXPECT_EQ(GetFocus(), first->handle());
  hold_keys(true, false);
  PostMessageW(first->handle(), WM_KEYDOWN, VK_TAB, 0);
  process_messages();
  hold_keys(false, false);
  EXPECT_EQ(GetFocus(), second->handle());
}

}  // namespace
}  // namespace velkora
