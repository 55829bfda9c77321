// The Qt face's new keys: the grid's open and delete keys, the edit's text
// changes and Escape, the main window's Ctrl shortcuts, and the clipboard's
// countdown run by its clock seam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "support/clipboard_countdown.h"
#include "support/ui_test_support.h"
#include "ui/platform/away.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace std::chrono_literals;
using namespace velkora::test;

struct grid_key_case {
  const char* name;
  int key;
  Qt::KeyboardModifiers mods;
  int opened, deleted;
};

class grid_key : public ::testing::TestWithParam<grid_key_case> {};

TEST_P(grid_key, OpensOrDeletesWithoutMovingTheCurrentCell) {
  const grid_key_case& c = GetParam();
  form owner(nullptr);
  string_grid* grid = make_string_grid(&owner, 3, 4);
  grid->set_current(1, 2);
  int opened = 0, deleted = 0, clicks = 0;
  on_open(*grid, [&] { ++opened; });
  on_delete_key(*grid, [&] { ++deleted; });
  grid->on_click = [&] { ++clicks; };
  press_key(grid, c.key, c.mods);
  EXPECT_EQ(opened, c.opened);
  EXPECT_EQ(deleted, c.deleted);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(grid->col(), 1);
  EXPECT_EQ(grid->row(), 2);
}

INSTANTIATE_TEST_SUITE_P(Keys, grid_key,
                         ::testing::Values(grid_key_case{"Enter", Qt::Key_Return, Qt::NoModifier, 1, 0},
                                           grid_key_case{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
                                           grid_key_case{"ShiftEnter", Qt::Key_Return, Qt::ShiftModifier, 0, 0},
                                           grid_key_case{"CtrlEnter", Qt::Key_Return, Qt::ControlModifier, 0, 0},
                                           grid_key_case{"Delete", Qt::Key_Delete, Qt::NoModifier, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(grid_open, ADoubleClickOnABodyCellOpensItAndBelowTheRowsNothing) {
  form owner(nullptr);
  string_grid* grid = make_string_grid(&owner, 3, 4);
  set_bounds(*grid, {0, 0, 300, 300});
  qt_window(owner).show();
  int opened = 0;
  on_open(*grid, [&] { ++opened; });
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
  EXPECT_EQ(opened, 1);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 250));
  EXPECT_EQ(opened, 1);
}

TEST(find_edit, TellsEveryChangeAndTakesEscapeBeforeTheCancelButton) {
  form f(nullptr);
  int cancelled = 0, changes = 0, escapes = 0;
  button* cancel = make_button(&f, "やめとく", {10, 40, 80, 25}, [&] { ++cancelled; });
  f.set_cancel_button(*cancel);
  edit* e = make_edit(&f, {10, 10, 200, 20});
  on_text_change(*e, [&] { ++changes; });
  set_edit_text(*e, "ｱﾏｿﾞﾝ");
  type_text(e, "x");
  EXPECT_EQ(changes, 2);
  press_key(e, Qt::Key_Escape);
  EXPECT_EQ(cancelled, 1) << "without its own action Escape is the form's";
  on_escape(*e, [&] { ++escapes; });
  press_key(e, Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(cancelled, 1);
}

TEST(main_window_shortcut, RunsFromAnyControlOfTheWindowOnly) {
  main_window w;
  edit* e = make_edit(w.make_client(), {10, 10, 200, 20});
  int found = 0;
  w.add_shortcut('F', [&] { ++found; });
  w.show_window();
  QApplication::processEvents();
  make_active(&qt_window(w));
  e->setFocus();
  QTest::keyClick(e, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(found, 1);
  QTest::keyClick(e, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(found, 1);
  EXPECT_TRUE(e->text().isEmpty());

  form dialog(&w);
  edit* in_dialog = make_edit(&dialog, {10, 10, 100, 20});
  qt_window(dialog).show();
  make_active(&qt_window(dialog));
  in_dialog->setFocus();
  QTest::keyClick(in_dialog, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(found, 1) << "not from a dialog";
}

TEST_F(clipboard_countdown, TicksTheSecondsLeftThenTellsTheValueWasTakenOff) { expect_whole_wait(); }

TEST_F(clipboard_countdown, WhatWasCopiedElsewhereIsLeftAloneAndToldSo) {
  set_clipboard_text("pw");
  QGuiApplication::clipboard()->setText("mine");
  expect_left_alone("mine");
}

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

// The lock's signs and its unwinding of modal loops.
TEST(away, ActionsRunFromTheOutermostLoopOnceTheEndedFormsHaveReturned) {
  form outer(nullptr), inner(nullptr);
  std::vector<std::string> seen;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(modal_forms(), (std::vector<form*>{&outer, &inner}));
      end_modal_forms(mr_cancel);
      run_after_modal_loops([&] {
        seen.push_back("posted");
        EXPECT_TRUE(modal_forms().empty());
      });
    });
    seen.push_back("inner " + std::to_string(inner.show_modal()));
  });
  seen.push_back("outer " + std::to_string(outer.show_modal()));
  QApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<std::string>{"inner -1", "outer -1", "posted"}));
  EXPECT_FALSE(box_showing());
}

TEST(away, TheWatchesRunTheirActionsAndAZeroTimeWatchesNothing) {
  int idle = 0, session = 0;
  watch_idle(std::chrono::hours(1), [&] { ++idle; });
  watch_session_lock([&] { ++session; });
  run_out_idle_time();
  signal_session_lock();
  EXPECT_EQ(idle, 1);
  EXPECT_EQ(session, 1);
  watch_idle(std::chrono::milliseconds(0), [&] { ++idle; });
  run_out_idle_time();
  EXPECT_EQ(idle, 1);
  watch_session_lock({});
}

}  // namespace
}  // namespace velkora
