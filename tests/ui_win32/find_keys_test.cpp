// The find field's and the grid's keys as the real message loop delivers
// them, the main window's Ctrl shortcuts, the generator's check boxes, the
// clipboard's countdown run by its clock seam, and the lock's signs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "face_support.h"
#include "support/clipboard_countdown.h"
#include "ui/platform/away.h"
#include "ui/win32/win32_application.h"
#include "ui/win32/win32_face.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <wtsapi32.h>
// clang-format on

namespace velkora {
namespace {

using namespace std::chrono_literals;

// Posted, so that it goes through the face's keys as typed keys do.
void post_key(HWND to, WPARAM vk, bool shift = false, bool ctrl = false) {
  hold_keys(shift, ctrl);
  PostMessageW(to, WM_KEYDOWN, vk, 0);
  process_messages();
  hold_keys(false, false);
}

class GridKeys : public testing::Test {
 protected:
  GridKeys() {
    grid = make_string_grid(&owner, 3, 4);
    set_bounds(*grid, {0, 0, 300, 120});
    grid->set_default_col_width(80);
    grid->set_default_row_height(20);
    grid->set_current(1, 2);
    on_open(*grid, [this] { ++opened; });
    on_delete_key(*grid, [this] { ++deleted; });
    grid->on_click = [this] { ++clicks; };
    set_focus(*grid);
  }
  test_form owner;
  string_grid* grid;
  int opened = 0, deleted = 0, clicks = 0;
};

struct grid_key_case {
  const char* name;
  WPARAM vk;
  bool shift, ctrl;
  int opened, deleted;
};

class GridKey : public GridKeys, public testing::WithParamInterface<grid_key_case> {};

TEST_P(GridKey, OpensOrDeletesWithoutMovingTheCurrentCell) {
  const grid_key_case& c = GetParam();
  post_key(grid->handle(), c.vk, c.shift, c.ctrl);
  EXPECT_EQ(opened, c.opened);
  EXPECT_EQ(deleted, c.deleted);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(grid->col(), 1);
  EXPECT_EQ(grid->row(), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridKey,
                         testing::Values(grid_key_case{"Enter", VK_RETURN, false, false, 1, 0},
                                         grid_key_case{"ShiftEnter", VK_RETURN, true, false, 0, 0},
                                         grid_key_case{"CtrlEnter", VK_RETURN, false, true, 0, 0},
                                         grid_key_case{"Delete", VK_DELETE, false, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridKeys, ADoubleClickOnABodyCellOpensItAndOnTheHeaderNothing) {
  const LPARAM body = MAKELPARAM(120, 20 + 10 + 20);  // column 1, body row 2
  SendMessageW(grid->handle(), WM_LBUTTONDOWN, MK_LBUTTON, body);
  SendMessageW(grid->handle(), WM_LBUTTONUP, 0, body);
  SendMessageW(grid->handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, body);
  SendMessageW(grid->handle(), WM_LBUTTONUP, 0, body);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(clicks, 1) << "the first press and release only";
  SendMessageW(grid->handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(120, 10));
  EXPECT_EQ(opened, 1);
}

TEST(FindEdit, TellsEveryChangeAndTakesEscapeBeforeTheCancelButton) {
  test_form f;
  int cancelled = 0, changes = 0, escapes = 0;
  button* cancel = make_button(&f, "やめとく", {10, 40, 80, 25}, [&] { ++cancelled; });
  f.set_cancel_button(*cancel);
  edit* e = make_edit(&f, {10, 10, 200, 20});
  on_text_change(*e, [&] { ++changes; });
  set_focus(*e);
  set_edit_text(*e, "ｱﾏｿﾞﾝ");
  clear_edit(*e);
  EXPECT_EQ(changes, 2);
  PostMessageW(e->handle(), WM_CHAR, L'x', 0);
  process_messages();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(edit_text(*e), "x");

  post_key(e->handle(), VK_ESCAPE);
  EXPECT_EQ(cancelled, 1) << "without its own action Escape is the form's";
  on_escape(*e, [&] { ++escapes; });
  post_key(e->handle(), VK_ESCAPE);
  PostMessageW(e->handle(), WM_CHAR, 0x1B, 0);
  process_messages();
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(edit_text(*e), "x") << "the Escape character types nothing";
  set_edit_text(*e, "ｱﾏｿﾞﾝ");
  select_all_text(*e);
  PostMessageW(e->handle(), WM_CHAR, L'y', 0);
  process_messages();
  EXPECT_EQ(edit_text(*e), "y") << "what is typed replaces the selected text";
}

TEST(MainWindow, CtrlShortcutsRunFromAnyControlOfTheWindowOnly) {
  main_window w;
  w.set_outer_size(400, 300);
  edit* e = make_edit(w.make_client(), {10, 10, 200, 20});
  int found = 0;
  w.add_shortcut('F', [&] { ++found; });
  w.show_window();
  process_messages();
  set_focus(*e);
  post_key(e->handle(), 'F', false, true);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(edit_text(*e), "") << "Ctrl+F types nothing";
  post_key(e->handle(), 'F');
  post_key(e->handle(), 'G', false, true);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(edit_text(*e), "f") << "F alone is typed";

  form dialog(&w);
  edit* in_dialog = make_edit(&dialog, {10, 10, 100, 20});
  ShowWindow(win32_window(dialog).handle(), SW_SHOW);
  set_focus(*in_dialog);
  post_key(in_dialog->handle(), 'F', false, true);
  EXPECT_EQ(found, 1) << "not from a dialog";
  w.on_close_query = [] { return true; };
}

TEST(CheckBox, IsSetByTheFormAndToggledByAClickOrSpace) {
  test_form f;
  check_box* c = make_check_box(&f, "記号", {10, 10, 80, 18}, true);
  EXPECT_TRUE(is_checked(*c));
  set_checked(*c, false);
  EXPECT_FALSE(is_checked(*c));
  SendMessageW(c->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(c->handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(is_checked(*c));
  set_focus(*c);
  PostMessageW(c->handle(), WM_KEYDOWN, VK_SPACE, 0);
  PostMessageW(c->handle(), WM_KEYUP, VK_SPACE, 0xC0000001);
  process_messages();
  EXPECT_FALSE(is_checked(*c));
  EXPECT_EQ(bounds(*c).width, 80);
}

using test::clipboard_countdown;

TEST_F(clipboard_countdown, TicksTheSecondsLeftThenTellsTheValueWasTakenOff) { expect_whole_wait(); }

TEST_F(clipboard_countdown, WhatAnotherProgramCopiedIsLeftAloneAndToldSo) {
  set_clipboard_text("pw");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof L"mine");
  std::memcpy(GlobalLock(memory), L"mine", sizeof L"mine");
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  expect_left_alone("mine");
}

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

// The lock's signs and its unwinding of modal loops.
TEST(Away, ActionsRunFromTheOutermostLoopOnceTheEndedFormsHaveReturned) {
  test_form outer;
  form inner(&outer);
  std::vector<std::string> seen;
  static std::function<void()> at_inner;
  at_inner = [&] {
    EXPECT_EQ(modal_forms(), (std::vector<form*>{&outer, &inner}));
    end_modal_forms(mr_cancel);
    run_after_modal_loops([&] {
      seen.push_back("posted");
      EXPECT_TRUE(modal_forms().empty());
    });
  };
  static std::function<void()> at_outer;
  at_outer = [&] { seen.push_back("inner " + std::to_string(inner.show_modal())); };
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR inner_id, DWORD) {
      KillTimer(nullptr, inner_id);
      at_inner();
    });
    at_outer();
  });
  seen.push_back("outer " + std::to_string(outer.show_modal()));
  process_messages();
  EXPECT_EQ(seen, (std::vector<std::string>{"inner -1", "outer -1", "posted"}));
  EXPECT_FALSE(box_showing());
}

TEST(Away, SessionLockAndSleepRunTheActionAndAZeroTimeWatchesNothing) {
  int idle = 0, session = 0;
  watch_idle(std::chrono::hours(1), [&] { ++idle; });
  watch_session_lock([&] { ++session; });
  HWND watcher = FindWindowW(L"VelkoraAwayWatcher", nullptr);
  ASSERT_NE(watcher, nullptr);
  SendMessageW(watcher, WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, 0);
  SendMessageW(watcher, WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, 0);
  SendMessageW(watcher, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  SendMessageW(watcher, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_EQ(session, 2) << "the lock and the suspend only";
  run_out_idle_time();
  EXPECT_EQ(idle, 1);
  watch_idle(std::chrono::milliseconds(0), [&] { ++idle; });
  run_out_idle_time();
  EXPECT_EQ(idle, 1);
  watch_session_lock({});
}

}  // namespace
}  // namespace velkora
