// The string grid: cells, current cell, keyboard and mouse.
#include <gtest/gtest.h>

#include "face_support.h"
#include "ui/win32/win32_face.h"

namespace velkora {
namespace {

constexpr int row_height = 20;
constexpr int col_width = 80;

class Grid : public testing::Test {
 protected:
  Grid() {
    grid = make_string_grid(&owner, 3, 21);
    set_bounds(*grid, {0, 0, 3 * col_width + 40, 6 * row_height + 10});
    grid->set_default_col_width(col_width);
    grid->set_default_row_height(row_height);
    grid->on_click = [this] { ++clicks; };
    set_focus(*grid);
  }
  ~Grid() override { hold_keys(false, false); }

  // The centre of a cell on screen, in the grid's client pixels (96 dpi).
  LPARAM at(int col, int screen_row) const {
    return MAKELPARAM(col * col_width + col_width / 2, screen_row * row_height + row_height / 2);
  }
  void mouse(UINT message, LPARAM where, WPARAM keys = 0) { SendMessageW(grid->handle(), message, keys, where); }
  void key(WPARAM vk, bool shift = false, bool ctrl = false) {
    hold_keys(shift, ctrl);
    SendMessageW(grid->handle(), WM_KEYDOWN, vk, 0);
    hold_keys(false, false);
  }

  test_form owner;
  string_grid* grid;
  int clicks = 0;
};

TEST_F(Grid, HoldsJapaneseCellsAndTheHeader) {
  grid->set_cell(0, 0, "対象");
  grid->set_cell(1, 0, "ユーザーID");
  grid->set_cell(2, 3, "＊＊＊＊");
  EXPECT_EQ(grid->cell_text(0, 0), "対象");
  EXPECT_EQ(grid->cell_text(1, 0), "ユーザーID");
  EXPECT_EQ(grid->cell_text(2, 3), "＊＊＊＊");
  EXPECT_EQ(grid->cell_text(1, 3), "");
  EXPECT_EQ(grid->row_count(), 21);
  EXPECT_EQ(grid->col_count(), 3);
}

TEST_F(Grid, StartsOnTheFirstBodyRowAndSetCurrentRaisesNothing) {
  EXPECT_EQ(grid->col(), 0);
  EXPECT_EQ(grid->row(), 1);
  grid->set_current(2, 15);
  EXPECT_EQ(grid->col(), 2);
  EXPECT_EQ(grid->row(), 15);
  EXPECT_LE(grid->top_row(), 15);
  EXPECT_EQ(clicks, 0);
  grid->set_current(9, 0);  // clamped to the body
  EXPECT_EQ(grid->col(), 2);
  EXPECT_EQ(grid->row(), 1);
}

TEST_F(Grid, LoweringTheRowCountMovesTheCurrentRowWithoutAClick) {
  grid->set_current(1, 10);
  grid->set_row_count(5);
  EXPECT_EQ(grid->row_count(), 5);
  EXPECT_EQ(grid->col(), 1);
  EXPECT_EQ(grid->row(), 4);
  EXPECT_EQ(clicks, 0);
  grid->set_row_count(0);  // one body row at least
  EXPECT_EQ(grid->row_count(), 2);
  EXPECT_EQ(grid->row(), 1);
}

struct key_case {
  const char* name;
  int col, row;  // start
  WPARAM vk;
  bool shift, ctrl;
  int to_col, to_row;
  int clicks;
};

// 20 body rows, about five on screen.
const key_case key_cases[] = {
    {"down", 1, 1, VK_DOWN, false, false, 1, 2, 1},
    {"up_at_the_top_stays", 1, 1, VK_UP, false, false, 1, 1, 0},
    {"right", 0, 3, VK_RIGHT, false, false, 1, 3, 1},
    {"left_at_the_edge_stays", 0, 3, VK_LEFT, false, false, 0, 3, 0},
    {"ctrl_right_to_the_last_column", 0, 3, VK_RIGHT, false, true, 2, 3, 1},
    {"ctrl_left_to_the_first_column", 2, 3, VK_LEFT, false, true, 0, 3, 1},
    {"home_to_the_first_column", 2, 3, VK_HOME, false, false, 0, 3, 1},
    {"end_to_the_last_column", 0, 3, VK_END, false, false, 2, 3, 1},
    {"ctrl_home_to_the_first_cell", 2, 9, VK_HOME, false, true, 0, 1, 1},
    {"ctrl_end_to_the_last_cell", 0, 2, VK_END, false, true, 2, 20, 1},
    {"page_down", 1, 1, VK_NEXT, false, false, 1, 6, 1},
    {"page_up_stops_at_the_first_row", 1, 3, VK_PRIOR, false, false, 1, 1, 1},
    {"shift_down_moves_the_current_cell", 1, 1, VK_DOWN, true, false, 1, 2, 1},
    {"ctrl_down_only_scrolls", 1, 1, VK_DOWN, false, true, 1, 1, 0},
    {"ctrl_up_only_scrolls", 1, 4, VK_UP, false, true, 1, 4, 0},
    {"a_letter_does_nothing", 1, 1, 'A', false, false, 1, 1, 0},
};

class GridKeys : public Grid, public testing::WithParamInterface<key_case> {};

TEST_P(GridKeys, MoveTheCurrentCellAndRaiseOnClick) {
  const key_case& c = GetParam();
  grid->set_current(c.col, c.row);
  key(c.vk, c.shift, c.ctrl);
  EXPECT_EQ(grid->col(), c.to_col);
  EXPECT_EQ(grid->row(), c.to_row);
  EXPECT_EQ(clicks, c.clicks);
  if (c.clicks) {
    EXPECT_GE(grid->row(), grid->top_row());  // a move shows the cell
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GridKeys, testing::ValuesIn(key_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Grid, CtrlDownScrollsWithoutMovingTheCurrentCell) {
  const int top = grid->top_row();
  key(VK_DOWN, false, true);
  EXPECT_EQ(grid->top_row(), top + 1);
  EXPECT_EQ(grid->row(), 1);
}

TEST_F(Grid, ShiftKeysKeepTheRangesOtherCorner) {
  grid->set_current(0, 2);
  key(VK_DOWN, true);
  key(VK_RIGHT, true);
  const auto range = grid->selection();
  EXPECT_EQ(range.left, 0);
  EXPECT_EQ(range.top, 2);
  EXPECT_EQ(range.right, 1);
  EXPECT_EQ(range.bottom, 3);
  key(VK_DOWN);
  EXPECT_EQ(grid->selection().top, 4);  // a plain key collapses it
}

TEST_F(Grid, ReleaseAfterAPressOnABodyCellClicksThere) {
  mouse(WM_LBUTTONDOWN, at(2, 2), MK_LBUTTON);
  EXPECT_EQ(clicks, 0);  // raised on release
  mouse(WM_LBUTTONUP, at(2, 2));
  EXPECT_EQ(grid->col(), 2);
  EXPECT_EQ(grid->row(), grid->top_row() + 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Grid, PressOnTheHeaderRaisesNothing) {
  grid->set_current(1, 3);
  mouse(WM_LBUTTONDOWN, at(0, 0), MK_LBUTTON);
  mouse(WM_LBUTTONUP, at(0, 0));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(grid->col(), 1);
  EXPECT_EQ(grid->row(), 3);
}

TEST_F(Grid, DoubleClickRaisesOnce) {
  mouse(WM_LBUTTONDOWN, at(1, 1), MK_LBUTTON);
  mouse(WM_LBUTTONUP, at(1, 1));
  mouse(WM_LBUTTONDBLCLK, at(1, 1), MK_LBUTTON);
  mouse(WM_LBUTTONUP, at(1, 1));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Grid, DragExtendsTheRangeAndKeepsTheCurrentCell) {
  mouse(WM_LBUTTONDOWN, at(0, 1), MK_LBUTTON);
  mouse(WM_MOUSEMOVE, at(2, 3), MK_LBUTTON);
  mouse(WM_LBUTTONUP, at(2, 3));
  EXPECT_EQ(grid->col(), 0);
  EXPECT_EQ(grid->row(), 1);
  const auto range = grid->selection();
  EXPECT_EQ(range.right, 2);
  EXPECT_EQ(range.bottom, 3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Grid, PressBelowTheLastRowOrRightOfTheLastColumnRaisesNothing) {
  grid->set_row_count(2);
  mouse(WM_LBUTTONDOWN, at(1, 4), MK_LBUTTON);
  mouse(WM_LBUTTONUP, at(1, 4));
  mouse(WM_LBUTTONDOWN, MAKELPARAM(3 * col_width + 10, row_height + 5), MK_LBUTTON);
  mouse(WM_LBUTTONUP, MAKELPARAM(3 * col_width + 10, row_height + 5));
  EXPECT_EQ(clicks, 0);
}

// A column wider than what is shown: the press, a jitter of the hand and
// the click all meet the cell under the pointer; the grid brings it into
// view only after.
TEST_F(Grid, ClickOnAColumnCutByTheEdgeTakesThatCellAndScrollsOnlyAfter) {
  RECT client{};
  GetClientRect(grid->handle(), &client);
  grid->set_col_width(1, client.right);  // reaches past the right edge
  const LPARAM near_edge = MAKELPARAM(client.right - 5, row_height + row_height / 2);
  mouse(WM_LBUTTONDOWN, near_edge, MK_LBUTTON);
  EXPECT_EQ(grid->scrolled_left(), 0) << "nothing moves under a button that is down";
  mouse(WM_MOUSEMOVE, near_edge, MK_LBUTTON);
  mouse(WM_LBUTTONUP, near_edge);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(grid->col(), 1);
  const auto range = grid->selection();
  EXPECT_EQ(range.left, 1);
  EXPECT_EQ(range.right, 1);
  EXPECT_EQ(grid->scrolled_left(), col_width) << "the clicked column is brought into view afterwards";
}

TEST_F(Grid, DraggingAHeaderBorderResizesTheColumn) {
  mouse(WM_LBUTTONDOWN, MAKELPARAM(col_width, row_height / 2), MK_LBUTTON);
  mouse(WM_MOUSEMOVE, MAKELPARAM(col_width + 30, row_height / 2), MK_LBUTTON);
  mouse(WM_LBUTTONUP, MAKELPARAM(col_width + 30, row_height / 2));
  EXPECT_EQ(grid->col_width(0), col_width + 30);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace velkora

namespace velkora {
namespace {

TEST(GridColumns, ScrollSidewaysToShowTheCurrentCellAndHitWhatIsShown) {
  test_form owner;
  auto* grid = make_string_grid(&owner, 6, 4);
  set_bounds(*grid, {0, 0, 200, 120});
  grid->set_default_col_width(80);
  grid->set_default_row_height(20);
  int clicks = 0;
  grid->on_click = [&] { ++clicks; };
  set_focus(*grid);
  EXPECT_EQ(grid->scrolled_left(), 0);
  hold_keys(false, true);
  SendMessageW(grid->handle(), WM_KEYDOWN, VK_RIGHT, 0);  // Ctrl+Right: the last column
  hold_keys(false, false);
  EXPECT_EQ(grid->col(), 5);
  EXPECT_GT(grid->scrolled_left(), 0);
  RECT client{};
  GetClientRect(grid->handle(), &client);
  EXPECT_EQ(grid->scrolled_left(), 6 * 80 - client.right);  // the last column's right edge at the window's
  // A press near the right edge is on the last column, as drawn.
  SendMessageW(grid->handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 5, 30));
  SendMessageW(grid->handle(), WM_LBUTTONUP, 0, MAKELPARAM(client.right - 5, 30));
  EXPECT_EQ(grid->col(), 5);
  SendMessageW(grid->handle(), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(grid->col(), 0);
  EXPECT_EQ(grid->scrolled_left(), 0);
  EXPECT_EQ(clicks, 3);
}

}  // namespace
}  // namespace velkora
