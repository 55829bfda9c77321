// The grid's click rules, driven with real mouse and key events on the main
// window's grid: input -> OnClick raised or not -> clipboard text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <chrono>
#include <functional>
#include <optional>

#include "store/entry_table.h"
#include "support/ui_test_support.h"
#include "ui/main.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace velkora::test;

const QString untouched = QStringLiteral("<untouched>");

struct grid_fixture {
  Tmain_form window;
  int clicks = 0;

  grid_fixture() {
    entry_count = 0;
    append_entry("mail", "alice", "s3cret");
    append_entry("bank", "bob", "pin1234");
    append_entry("shop", "carol", "");
    show_passwd = 0;
    show_data();
    qt_window(window).show();
    QApplication::processEvents();
    window.passwd_grid->on_click = [this] {
      ++clicks;
      window.passwd_gridClick();
    };
  }
  string_grid* grid() { return window.passwd_grid; }
  QPoint centre(int col, int row) { return grid()->visualRect(grid()->model()->index(row - 1, col)).center(); }
};

struct grid_case {
  const char* name;
  int start_col, start_row;
  std::function<void(grid_fixture&)> input;
  bool raised;
  QString clipboard;  // untouched when nothing is copied
  int end_col, end_row;
};

std::function<void(grid_fixture&)> key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  return [k, mods](grid_fixture& f) { press_key(f.grid(), k, mods); };
}

std::function<void(grid_fixture&)> click(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
  return [=](grid_fixture& f) {
    QPoint at = f.centre(col, row);
    mouse_press(f.grid()->viewport(), at, button);
    EXPECT_EQ(f.clicks, 0) << "nothing is raised before the button is released";
    mouse_release(f.grid()->viewport(), at, button);
  };
}

const std::vector<grid_case>& grid_cases() {
  static const std::vector<grid_case> cases = {
      {"mouse on a body cell", 0, 1, click(1, 2), true, "bob", 1, 2},
      {"mouse on a masked password copies it", 0, 1, click(2, 2), true, "pin1234", 2, 2},
      {"mouse on an empty password", 0, 1, click(2, 3), true, "", 2, 3},
      {"right button", 0, 1, click(1, 2, Qt::RightButton), false, untouched, 0, 1},
      {"mouse on the header", 0, 1,
       [](grid_fixture& f) {
         QWidget* header = f.grid()->horizontalHeader()->viewport();
         mouse_press(header, QPoint(40, 8));
         mouse_release(header, QPoint(40, 8));
       },
       false, untouched, 0, 1},
      {"mouse below the last row", 0, 1,
       [](grid_fixture& f) {
         QPoint below(20, f.grid()->viewport()->height() - 3);
         mouse_press(f.grid()->viewport(), below);
         mouse_release(f.grid()->viewport(), below);
       },
       false, untouched, 0, 1},
      {"drag keeps the current cell where it started", 2, 3,
       [](grid_fixture& f) {
         mouse_press(f.grid()->viewport(), f.centre(0, 1));
         mouse_move(f.grid()->viewport(), f.centre(1, 2), Qt::LeftButton);
         mouse_move(f.grid()->viewport(), f.centre(2, 3), Qt::LeftButton);
         mouse_release(f.grid()->viewport(), f.centre(2, 3));
         EXPECT_EQ(f.grid()->selectedItems().size(), 9) << "the range covers the drag";
       },
       true, "mail", 0, 1},
      {"Down", 0, 1, key(Qt::Key_Down), true, "bank", 0, 2},
      {"Up at the first body row", 0, 1, key(Qt::Key_Up), false, untouched, 0, 1},
      {"Down at the last row", 0, 3, key(Qt::Key_Down), false, untouched, 0, 3},
      {"Right", 0, 2, key(Qt::Key_Right), true, "bob", 1, 2},
      {"Left", 2, 1, key(Qt::Key_Left), true, "alice", 1, 1},
      {"Shift+Down", 0, 1,
       [](grid_fixture& f) {
         press_key(f.grid(), Qt::Key_Down, Qt::ShiftModifier);
         EXPECT_EQ(f.grid()->selectedItems().size(), 2) << "the range grows from the anchor";
       },
       true, "bank", 0, 2},
      {"Shift+Right", 0, 1, key(Qt::Key_Right, Qt::ShiftModifier), true, "alice", 1, 1},
      {"Home", 2, 2, key(Qt::Key_Home), true, "bank", 0, 2},
      {"End", 0, 2, key(Qt::Key_End), true, "pin1234", 2, 2},
      {"Ctrl+Home", 2, 3, key(Qt::Key_Home, Qt::ControlModifier), true, "mail", 0, 1},
      {"Ctrl+End", 0, 1, key(Qt::Key_End, Qt::ControlModifier), true, "", 2, 3},
      {"PageDown", 1, 1, key(Qt::Key_PageDown), true, "carol", 1, 3},
      {"PageUp", 1, 3, key(Qt::Key_PageUp), true, "alice", 1, 1},
      {"Ctrl+PageUp", 0, 3, key(Qt::Key_PageUp, Qt::ControlModifier), true, "mail", 0, 1},
      {"Ctrl+PageDown", 0, 1, key(Qt::Key_PageDown, Qt::ControlModifier), true, "shop", 0, 3},
      {"Ctrl+Down only scrolls", 0, 1, key(Qt::Key_Down, Qt::ControlModifier), false, untouched, 0, 1},
      {"Ctrl+Up only scrolls", 0, 2, key(Qt::Key_Up, Qt::ControlModifier), false, untouched, 0, 2},
      {"a letter does nothing", 0, 1, key(Qt::Key_S), false, untouched, 0, 1},
  };
  return cases;
}

class grid_rules : public ::testing::TestWithParam<grid_case> {};

TEST_P(grid_rules, RaiseAndCopyAsTheRulesSay) {
  const grid_case& c = GetParam();
  grid_fixture f;
  f.grid()->set_current(c.start_col, c.start_row);
  set_clipboard_text(untouched.toStdString());
  c.input(f);
  EXPECT_EQ(f.clicks, c.raised ? 1 : 0);
  EXPECT_EQ(QString::fromStdString(clipboard_text()), c.clipboard);
  EXPECT_EQ(f.grid()->col(), c.end_col);
  EXPECT_EQ(f.grid()->row(), c.end_row);
}

INSTANTIATE_TEST_SUITE_P(Table, grid_rules, ::testing::ValuesIn(grid_cases()),
                         [](const auto& info) { return test_name(info.param.name); });

TEST(grid, CellsAreNotEditableAndRowsNotResizable) {
  grid_fixture f;
  press_key(f.grid(), Qt::Key_F2);
  type_text(f.grid(), "x");
  EXPECT_EQ(f.grid()->cell(0, 1), "mail");
  EXPECT_TRUE(f.grid()->findChildren<QLineEdit*>().isEmpty()) << "no editor opened";
  EXPECT_EQ(f.grid()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
  EXPECT_EQ(f.grid()->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST(grid, DownWalksEveryRowOntoTheClipboard) {
  grid_fixture f;
  std::vector<QString> seen;
  for (int i = 0; i < 2; ++i) {
    press_key(f.grid(), Qt::Key_Down);
    seen.push_back(QString::fromStdString(clipboard_text()));
  }
  EXPECT_EQ(seen, (std::vector<QString>{"bank", "shop"}));
}

// A cell reached later starts the time anew; when it is up the clipboard is
// empty, whichever cell was copied last.
TEST(grid, EachCellReachedWaitsTheFullTimeAnewThenLeavesTheClipboard) {
  grid_fixture f;
  const std::chrono::milliseconds usual = set_clipboard_forget_delay(std::chrono::hours(1));
  press_key(f.grid(), Qt::Key_Down);
  set_clipboard_forget_delay(usual);
  ASSERT_EQ(QString::fromStdString(clipboard_text()), "bank");
  press_key(f.grid(), Qt::Key_Right);
  ASSERT_EQ(QString::fromStdString(clipboard_text()), "bob");
  const std::optional<std::chrono::milliseconds> left = clipboard_time_left();
  ASSERT_TRUE(left);
  EXPECT_LE(*left, clipboard_forget_delay);
  run_out_clipboard_time();
  EXPECT_EQ(clipboard_text(), "");
}

TEST(grid, CopiedValuesAreMarkedSecretForClipboardHistories) {
  grid_fixture f;
  show_passwd = 0;
  click(2, 1)(f);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), "s3cret") << "the real password, though masked";
  EXPECT_EQ(data->data("x-kde-passwordManagerHint"), "secret");
}

TEST(grid, EmptyListCopiesNothing) {
  grid_fixture f;
  entry_count = 0;
  show_data();
  set_clipboard_text(untouched.toStdString());
  click(0, 1)(f);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(QString::fromStdString(clipboard_text()), untouched);
}

TEST(grid, CurrentRowFollowsAShrinkingListSilently) {
  grid_fixture f;
  f.grid()->set_current(1, 3);
  remove_entry(2);
  show_data();
  EXPECT_EQ(f.grid()->row(), 2);
  EXPECT_EQ(f.grid()->col(), 1);
  remove_entry(0);
  remove_entry(0);
  show_data();
  EXPECT_EQ(f.grid()->row(), 1);
  EXPECT_EQ(f.grid()->col(), 1);
  EXPECT_EQ(f.clicks, 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(f.grid()->cell(c, 1), "") << "no trace of the deleted entry";
}

// A column wider than what is shown: the grid may scroll to show it, but
// only once the click is done, so the press, any jitter of the hand and the
// copy all meet the cell that was under the pointer.
TEST(grid, ClickOnAColumnCutByTheEdgeCopiesThatCellAndScrollsOnlyAfter) {
  grid_fixture f;
  const int shown = f.grid()->viewport()->width();
  f.grid()->set_col_width(1, shown + 50);  // ID reaches past the right edge
  QScrollBar* bar = f.grid()->horizontalScrollBar();
  ASSERT_EQ(bar->value(), 0);
  QApplication::processEvents();  // lays the columns out anew
  const QPoint at(shown - 10, f.centre(1, 2).y());
  ASSERT_EQ(f.grid()->indexAt(at).column(), 1);
  mouse_press(f.grid()->viewport(), at);
  EXPECT_EQ(bar->value(), 0) << "nothing moves under a button that is down";
  mouse_move(f.grid()->viewport(), at, Qt::LeftButton);
  mouse_release(f.grid()->viewport(), at);
  EXPECT_EQ(QString::fromStdString(clipboard_text()), "bob");
  EXPECT_EQ(f.grid()->selectedItems().size(), 1);
  EXPECT_EQ(f.grid()->col(), 1);
  EXPECT_GT(bar->value(), 0) << "the clicked column is brought into view afterwards";
}

TEST(grid, FieldCutInsideADoubleByteCharacterShowsAndCopies) {
  grid_fixture f;
  std::string cut = std::string(39, 'a') + "\x82\xa0";  // あ split at byte 40
  replace_entry(0, cut, "\x82", "");
  show_data();
  EXPECT_EQ(f.grid()->cell(0, 1), QString(39, 'a') + QChar::ReplacementCharacter);
  click(1, 1)(f);
  EXPECT_EQ(QString::fromStdString(clipboard_text()), "\uFFFD");
}

}  // namespace
}  // namespace velkora
