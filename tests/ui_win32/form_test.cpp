// The modal form: its results, its keys, its owner; the main window's menu
// and close question.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "face_support.h"
#include "ui/win32/win32_face.h"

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

void post_close(two_button_form& f) { PostMessageW(win32_window(f).handle(), WM_CLOSE, 0, 0); }
void post_key(HWND window, WPARAM key) { PostMessageW(window, WM_KEYDOWN, key, 0); }

const modal_case modal_cases[] = {
    {"ok_button", [](two_button_form& f) { PostMessageW(f.ok->handle(), BM_CLICK, 0, 0); }, mr_ok},
    {"cancel_button", [](two_button_form& f) { PostMessageW(f.cancel->handle(), BM_CLICK, 0, 0); }, mr_cancel},
    {"close_box", post_close, mr_closed},
    {"system_menu_close",
     [](two_button_form& f) { PostMessageW(win32_window(f).handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }, mr_closed},
    {"escape_without_a_cancel_button_does_nothing",
     [](two_button_form& f) {
       post_key(f.name->handle(), VK_ESCAPE);
       post_key(f.ok->handle(), VK_ESCAPE);
       post_close(f);
     },
     mr_closed},
    {"escape_from_an_edit_clicks_the_cancel_button",
     [](two_button_form& f) {
       f.set_cancel_button(*f.cancel);
       post_key(f.name->handle(), VK_ESCAPE);
       post_close(f);
     },
     mr_cancel},
    {"escape_from_another_button_clicks_the_cancel_button",
     [](two_button_form& f) {
       f.set_cancel_button(*f.cancel);
       f.when_on_screen([&f] { set_focus(*f.ok); });
       post_key(f.ok->handle(), VK_ESCAPE);
       post_close(f);
     },
     mr_cancel},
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
  EXPECT_FALSE(IsWindowVisible(win32_window(f).handle()));
  EXPECT_TRUE(IsWindowEnabled(win32_window(owner).handle()));
}

INSTANTIATE_TEST_SUITE_P(Actions, ModalResult, testing::ValuesIn(modal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A handler that fails is shown however it was reached, and the form and
// its owner stay usable: the form still ends by its OK button.
struct failure_case {
  const char* name;
  std::function<void(two_button_form&, button& fails)> reach;
};

void fail() { throw std::runtime_error("failed"); }

const failure_case failure_cases[] = {
    {"click", [](two_button_form&, button& fails) { PostMessageW(fails.handle(), BM_CLICK, 0, 0); }},
    {"enter_on_the_focused_button",
     [](two_button_form& f, button& fails) {
       f.when_on_screen([&fails] { set_focus(fails); });
       post_key(fails.handle(), VK_RETURN);
     }},
    {"alt_and_the_access_key",
     [](two_button_form& f, button&) { PostMessageW(f.name->handle(), WM_SYSKEYDOWN, 'F', 1 << 29); }},
    {"when_on_screen", [](two_button_form& f, button&) { f.when_on_screen(fail); }},
};

class FailingHandler : public testing::TestWithParam<failure_case> {};

TEST_P(FailingHandler, IsShownAndLeavesEveryWindowUsable) {
  test_form owner;
  two_button_form f(&owner);
  button* fails = make_button(&f, "失敗(&F)", {170, 60, 60, 25}, fail);
  box_answers boxes;
  GetParam().reach(f, *fails);
  PostMessageW(f.ok->handle(), BM_CLICK, 0, 0);
  int result = mr_none;
  EXPECT_NO_THROW(result = f.show_modal());
  EXPECT_EQ(result, mr_ok);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].kind, box_kind::exception);
  EXPECT_EQ(boxes.asked[0].text, "failed.");
  EXPECT_TRUE(IsWindowEnabled(win32_window(owner).handle()));
}

INSTANTIATE_TEST_SUITE_P(Paths, FailingHandler, testing::ValuesIn(failure_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModalForm, OwnerIsDisabledWhileItShowsAndOnScreenRunsOnce) {
  test_form owner;
  two_button_form f(&owner);
  int on_screen = 0;
  bool visible_then = false;
  f.when_on_screen([&] {
    ++on_screen;
    visible_then = IsWindowVisible(win32_window(f).handle()) != FALSE;
  });
  bool owner_enabled_inside = true;
  f.when_on_screen([&] {
    owner_enabled_inside = IsWindowEnabled(win32_window(owner).handle()) != FALSE;
    PostMessageW(f.ok->handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(f.show_modal(), mr_ok);
  EXPECT_EQ(on_screen, 1);
  EXPECT_TRUE(visible_then);
  EXPECT_FALSE(owner_enabled_inside);
  EXPECT_TRUE(IsWindowEnabled(win32_window(owner).handle()));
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
  const LONG style = GetWindowLongW(win32_window(f).handle(), GWL_STYLE);
  for (LONG wanted : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_THICKFRAME})
    EXPECT_EQ(style & wanted, wanted);
  f.set_outer_size(300, 200);
  EXPECT_EQ(win32_window(f).outer_rect().width, 300);
  EXPECT_EQ(win32_window(f).outer_rect().height, 200);
  win32_window(f).move_outer(40, 50);
  EXPECT_EQ(win32_window(f).outer_rect().left, 40);
  EXPECT_EQ(win32_window(f).outer_rect().top, 50);
  EXPECT_EQ(win32_window(f).caption(), "確認");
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
  SendMessageW(win32_window(w).handle(), WM_COMMAND, MAKEWPARAM(save->id(), 0), 0);
  SendMessageW(win32_window(w).handle(), WM_COMMAND, MAKEWPARAM(top->id(), 0), 0);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(GetMenuItemCount(GetMenu(win32_window(w).handle())), 2);

  bool allow = false;
  int asked = 0;
  w.on_close_query = [&] {
    ++asked;
    return allow;
  };
  SendMessageW(win32_window(w).handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(IsWindow(win32_window(w).handle()));
  allow = true;
  HWND window = win32_window(w).handle();
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  MSG quit{};
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The end of the session asks nothing (Windows would cover a question with
// its own screen and end the program unanswered): it waits, naming what
// would be lost, while a change is not in the file.
TEST(MainWindow, SessionEndWaitsWithAReasonWhileAChangeIsNotInTheFile) {
  replaced_system_calls seam;
  std::vector<std::string> reasons;
  seam.calls().block_shutdown = [&](window_handle, const std::string& reason) { reasons.push_back(reason); };
  main_window w;
  w.show_window();
  int asked = 0;
  w.on_close_query = [&] {
    ++asked;
    return false;
  };
  std::string unsaved = "保存されていない変更があります。";
  w.on_session_end_query = [&] { return unsaved; };
  box_answers boxes;

  EXPECT_EQ(SendMessageW(win32_window(w).handle(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
  SendMessageW(win32_window(w).handle(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);  // the user chose to wait
  unsaved.clear();
  EXPECT_EQ(SendMessageW(win32_window(w).handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(reasons, (std::vector<std::string>{"保存されていない変更があります。", "", ""}));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(IsWindowVisible(win32_window(w).handle()));
}

TEST(MainWindow, ClientAreaLiesBelowTheMenuBar) {
  main_window w;
  w.add_menu("ファイル(&F)");
  w.set_outer_size(400, 300);
  const design_rect outer = win32_window(w).outer_rect();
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

namespace velkora {
namespace {

// The taskbar's rule, which Alt+Tab follows too: a visible window that is
// no tool window has a button when it has no owner or asks for one.
bool on_taskbar(HWND window) {
  const LONG ex = GetWindowLongW(window, GWL_EXSTYLE);
  return IsWindowVisible(window) && !(ex & WS_EX_TOOLWINDOW) &&
         (!GetWindow(window, GW_OWNER) || (ex & WS_EX_APPWINDOW));
}

struct seen_while_shown {
  bool on_taskbar = false, owned = false, owner_enabled = true;
};

// Shows a form over w, looks at it once on screen, then ends it with OK.
seen_while_shown show_and_look(main_window& w, bool show_owner_meanwhile) {
  two_button_form f(&w);
  seen_while_shown seen;
  f.when_on_screen([&] {
    if (show_owner_meanwhile) w.show_window();
    seen = {on_taskbar(win32_window(f).handle()),
            GetWindow(win32_window(f).handle(), GW_OWNER) == win32_window(w).handle(),
            IsWindowEnabled(win32_window(w).handle()) != FALSE};
    PostMessageW(f.ok->handle(), BM_CLICK, 0, 0);
  });
  EXPECT_EQ(f.show_modal(), mr_ok);
  return seen;
}

TEST(ModalForm, OverAMainWindowNotYetShownItIsOnTheTaskbarAndStillModal) {
  main_window w;
  const seen_while_shown prompt = show_and_look(w, false);
  EXPECT_TRUE(prompt.on_taskbar);
  EXPECT_TRUE(prompt.owned);
  EXPECT_FALSE(prompt.owner_enabled);
  main_window shown_meanwhile;
  EXPECT_FALSE(show_and_look(shown_meanwhile, true).owner_enabled);
  EXPECT_TRUE(IsWindowEnabled(win32_window(w).handle()));

  w.show_window();
  const seen_while_shown dialog = show_and_look(w, false);
  EXPECT_FALSE(dialog.on_taskbar) << "the main window's button stands for it";
  EXPECT_FALSE(dialog.owner_enabled);
  EXPECT_TRUE(on_taskbar(win32_window(w).handle()));
}

// Two screens side by side as the seam gives them (Wine gives every monitor
// one dpi): a top-level window left of x = 640 has the left one's dpi, any
// other the right one's.
struct screens_case {
  unsigned left_dpi, right_dpi;
};

class PlacedOver : public testing::TestWithParam<screens_case> {};

TEST_P(PlacedOver, TheMainWindowLandsByItsScaleAndTakesItsSizeThere) {
  replaced_system_calls seam;
  seam.calls().dpi_for_window = [](window_handle window) {
    RECT frame{};
    GetWindowRect(GetAncestor(window, GA_ROOT), &frame);
    return frame.left < 640 ? GetParam().left_dpi : GetParam().right_dpi;
  };
  main_window main;
  SetWindowPos(win32_window(main).handle(), nullptr, 700, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  main.set_outer_size(471, 398);
  two_button_form dialog(&main);
  SetWindowPos(win32_window(dialog).handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  dialog.set_outer_size(340, 168);

  // As the forms place a dialog: an eighth of the main window's width right
  // of its corner, a tenth of its height below.
  const design_rect over = win32_window(main).outer_rect();
  dialog.move_outer_over(main, over.width / 8, over.height / 10);

  RECT placed{};
  GetWindowRect(win32_window(dialog).handle(), &placed);
  const int dpi = static_cast<int>(GetParam().right_dpi);
  EXPECT_EQ(placed.left, 700 + MulDiv(471 / 8, dpi, 96));
  EXPECT_EQ(placed.top, 200 + MulDiv(398 / 10, dpi, 96));
  EXPECT_EQ(placed.right - placed.left, MulDiv(340, dpi, 96));
  EXPECT_EQ(placed.bottom - placed.top, MulDiv(168, dpi, 96));
}

INSTANTIATE_TEST_SUITE_P(Dpis, PlacedOver,
                         testing::Values(screens_case{96, 96}, screens_case{96, 144}, screens_case{144, 96},
                                         screens_case{120, 192}),
                         [](const auto& info) {
                           return "from_" + std::to_string(info.param.left_dpi) + "_to_" +
                                  std::to_string(info.param.right_dpi);
                         });

}  // namespace
}  // namespace velkora
