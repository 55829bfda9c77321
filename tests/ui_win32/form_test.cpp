// The modal form: its results, its keys, its owner; the main window's menu
// and close question.
#include "ui/platform/form.h"

#include <gtest/gtest.h>

#include <functional>

#include "face_support.h"
#include "ui/platform/controls.h"

namespace velkora {
namespace {

// OK and cancel buttons and an edit, as the dialogs have them.
class two_button_form : public form {
 public:
  explicit two_button_form(widget* owner) : form(owner) {
    set_caption("確認");
    set_outer_size(240, 140);
    name = make_edit(this, {8, 8, 150, 21});
    ok = make_button(this, "OK", {8, 60, 75, 25}, [this] { set_modal_result(mr_ok); });
    cancel = make_button(this, "キャンセル(&C)", {90, 60, 75, 25}, [this] { set_modal_result(mr_cancel); });
    set_tab_order({name, ok, cancel});
  }
  edit* name;
  button* ok;
  button* cancel;
};

// Posts what a user would do; it happens once the modal loop runs.
struct modal_case {
  const char* name;
  std::function<void(two_button_form&)> act;
  int expected;
};

void post_close(two_button_form& f) { PostMessageW(f.handle(), WM_CLOSE, 0, 0); }
void post_key(HWND window, WPARAM key) { PostMessageW(window, WM_KEYDOWN, key, 0); }

const modal_case modal_cases[] = {
    {"ok_button", [](two_button_form& f) { PostMessageW(f.ok->handle(), BM_CLICK, 0, 0); }, mr_ok},
    {"cancel_button", [](two_button_form& f) { PostMessageW(f.cancel->handle(), BM_CLICK, 0, 0); }, mr_cancel},
    {"close_box", post_close, mr_closed},
    {"system_menu_close", [](two_button_form& f) { PostMessageW(f.handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, mr_closed},
    {"escape_does_nothing",
     [](two_button_form& f) {
       post_key(f.name->handle(), VK_ESCAPE);
       post_key(f.ok->handle(), VK_ESCAPE);
       post_close(f);
     },
     mr_closed},
    {"enter_in_an_edit_clicks_no_button",
     [](two_button_form& f) {
       post_key(f.name->handle(), VK_RETURN);
       post_close(f);
     },
     mr_closed},
    {"enter_clicks_the_focused_button",
     [](two_button_form& f) {
       f.when_on_screen([&f] { set_focus(*f.cancel); });
       post_key(f.cancel->handle(), VK_RETURN);
     },
     mr_cancel},
    {"alt_and_the_access_key", [](two_button_form& f) { PostMessageW(f.name->handle(), WM_SYSKEYDOWN, 'C', 1 << 29); },
     mr_cancel},
    {"alt_and_another_key_clicks_nothing",
     [](two_button_form& f) {
       PostMessageW(f.name->handle(), WM_SYSKEYDOWN, 'Q', 1 << 29);
       post_close(f);
     },
     mr_closed},
    {"tab_then_enter",
     [](two_button_form& f) {
       post_key(f.name->handle(), VK_TAB);
       post_key(f.name->handle(), VK_RETURN);
     },
     mr_ok},
};

class ModalResult : public testing::TestWithParam<modal_case> {};

TEST_P(ModalResult, EndsTheLoopWithTheResult) {
  test_form owner;
  two_button_form f(&owner);
  GetParam().act(f);
  EXPECT_EQ(f.show_modal(), GetParam().expected);
  EXPECT_EQ(f.modal_result(), GetParam().expected);
  EXPECT_FALSE(IsWindowVisible(f.handle()));
  EXPECT_TRUE(IsWindowEnabled(owner.handle()));
}

INSTANTIATE_TEST_SUITE_P(Actions, ModalResult, testing::ValuesIn(modal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModalForm, OwnerIsDisabledWhileItShowsAndOnScreenRunsOnce) {
  test_form owner;
  two_button_form f(&owner);
  int on_screen = 0;
  bool visible_then = false;
  f.when_on_screen([&] {
    ++on_screen;
    visible_then = IsWindowVisible(f.handle()) != FALSE;
  });
  bool owner_enabled_inside = true;
  f.when_on_screen([&] {
    owner_enabled_inside = IsWindowEnabled(owner.handle()) != FALSE;
    PostMessageW(f.ok->handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(f.show_modal(), mr_ok);
  EXPECT_EQ(on_screen, 1);
  EXPECT_TRUE(visible_then);
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_TRUE(IsWindowEnabled(owner.handle()));
}

TEST(ModalForm, StandInDrivesTheFormAndNoResultMeansClosed) {
  test_form owner;
  two_button_form f(&owner);
  auto previous = set_modal_stand_in([](form& shown) {
    auto& dialog = static_cast<two_button_form&>(shown);
    dialog.ok->click();
  });
  EXPECT_EQ(f.show_modal(), mr_ok);
  set_modal_stand_in([](form&) {});
  EXPECT_EQ(f.show_modal(), mr_closed);
  set_modal_stand_in(previous);
}

TEST(ModalForm, FrameStylesAndOuterSize) {
  test_form owner;
  two_button_form f(&owner);
  const LONG style = GetWindowLongW(f.handle(), GWL_STYLE);
  for (LONG wanted : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_THICKFRAME})
    EXPECT_EQ(style & wanted, wanted);
  f.set_outer_size(300, 200);
  EXPECT_EQ(f.outer_rect().width, 300);
  EXPECT_EQ(f.outer_rect().height, 200);
  f.move_outer(40, 50);
  EXPECT_EQ(f.outer_rect().left, 40);
  EXPECT_EQ(f.outer_rect().top, 50);
  EXPECT_EQ(f.caption(), "確認");
  int resized = 0;
  f.on_resize = [&] { ++resized; };
  f.set_outer_size(320, 220);
  EXPECT_GE(resized, 1);
}

TEST(MainWindow, MenuItemsRunTheirCommandsAndCloseAsksFirst) {
  main_window w;
  w.set_caption("Velkora");
  menu* file = w.add_menu("ファイル(&F)");
  int saved = 0, shown = 0;
  menu_item* save = w.add_item(file, "保存(&S)", [&] { ++saved; });
  menu_item* top = w.add_top_item("表示(&V)", [&] { ++shown; });
  w.set_outer_size(400, 300);
  w.show_window();
  SendMessageW(w.handle(), WM_COMMAND, MAKEWPARAM(save->id(), 0), 0);
  SendMessageW(w.handle(), WM_COMMAND, MAKEWPARAM(top->id(), 0), 0);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(GetMenuItemCount(GetMenu(w.handle())), 2);

  bool allow = false;
  int asked = 0;
  w.on_close_query = [&] {
    ++asked;
    return allow;
  };
  SendMessageW(w.handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(IsWindow(w.handle()));
  allow = true;
  HWND window = w.handle();
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(MainWindow, ClientAreaLiesBelowTheMenuBar) {
  main_window w;
  w.add_menu("ファイル(&F)");
  w.set_outer_size(400, 300);
  const design_rect outer = w.outer_rect();
  const design_rect client = bounds(*w.make_client());
  EXPECT_EQ(client.left, 0);
  EXPECT_LT(client.height, outer.height - GetSystemMetrics(SM_CYMENU) + 1);
}

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

button* give_up_button = nullptr;

// What the main window leaves for later is built once the first form it
// owns has painted, from that form's loop; at the latest when the form hides
// (a stand-in shows it without a loop), or when finish_build asks for it.
TEST(MainWindow, LeftoverBuildRunsAfterTheFirstOwnedFormHasPainted) {
  main_window w;
  int built = 0;
  two_button_form f(&w);
  w.build_after_first_window([&] {
    ++built;
    PostMessageW(f.ok->handle(), BM_CLICK, 0, 0);
  });
  f.when_on_screen([&] {
    EXPECT_EQ(built, 0) << "not before the form is on screen";
    give_up_button = f.cancel;  // should the build never come
    SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { give_up_button->click(); });
  });
  EXPECT_EQ(f.show_modal(), mr_ok) << "the build ran inside the form's loop";
  EXPECT_EQ(built, 1);
}

TEST(MainWindow, LeftoverBuildRunsWhenTheFormHidesOrWhenAsked) {
  main_window shown_by_stand_in, never_shown;
  int built = 0;
  shown_by_stand_in.build_after_first_window([&] { ++built; });
  two_button_form f(&shown_by_stand_in);
  auto previous = set_modal_stand_in([](form&) {});
  f.show_modal();
  set_modal_stand_in(previous);
  EXPECT_EQ(built, 1);
  never_shown.build_after_first_window([&] { ++built; });
  never_shown.finish_build();
  never_shown.finish_build();
  EXPECT_EQ(built, 2);
}

}  // namespace
}  // namespace velkora
