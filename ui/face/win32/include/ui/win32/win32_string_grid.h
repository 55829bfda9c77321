// The grid of ui/platform/string_grid.h as the Win32 face makes it: a window
// of its own class, drawn by the face; text too wide for its cell ends in an
// ellipsis. The face's own header: the forms cannot include it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/string_grid.h"
#include "ui/win32/win32_controls.h"

namespace velkora {

class string_grid : public window_object {
 public:
  string_grid(window_object* parent, int col_count, int row_count);
  ~string_grid() override;

  int col_count() const { return static_cast<int>(widths_.size()); }
  int row_count() const { return static_cast<int>(cells_.size()); }
  void set_row_count(int count);

  int col() const { return col_; }
  int row() const { return row_; }
  void set_current(int col, int row);

  void set_cell(int col, int row, std::string_view text);
  std::string cell_text(int col, int row) const;

  void set_col_width(int col, int width);
  int col_width(int col) const { return widths_.at(static_cast<std::size_t>(col)); }
  void set_default_col_width(int width);
  void set_default_row_height(int height);

  // The first body row on screen.
  int top_row() const { return top_; }
  // How far the columns are scrolled to the left, in pixels.
  int scrolled_left() const { return scroll_x_; }
  struct cell_range {
    int left, top, right, bottom;
  };
  // The highlighted cells (the current cell and the range's other corner).
  cell_range selection() const;

  std::function<void()> on_click;
  std::function<void()> on_open;    // on_open's
  std::function<void()> on_delete;  // on_delete_key's

 private:
  struct cell_pos {
    int col, row;
  };
  bool filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;
  void paint();
  bool key(unsigned vk);
  cell_pos key_target(unsigned vk, bool ctrl) const;
  bool body_cell_at(int x, int y, cell_pos& out) const;
  int border_at(int x, int y) const;
  void move_current(cell_pos to, bool move_anchor);
  void place_current(cell_pos to, bool move_anchor);
  void move_anchor(cell_pos to);
  void scroll_to(int top);
  void scroll_x_to(int x);
  void show_row(int row);
  void show_col(int col);
  int col_left_px(int col) const;
  int client_width() const;
  void update_scroll_bar();
  int header_px() const;
  int row_px() const;
  int col_px(int col) const;
  int page_rows() const;
  int last_visible_body_row() const;
  void raise_click();
  void redraw();

  std::vector<std::vector<std::wstring>> cells_;  // [row][col]
  std::vector<int> widths_;                       // design pixels
  int row_height_ = 24;
  int col_ = 0, row_ = 1;
  cell_pos anchor_{0, 1};
  int top_ = 1;
  int scroll_x_ = 0;  // pixels of the columns scrolled off to the left
  bool selecting_ = false;
  int resizing_ = -1;  // the column whose right border is dragged
  int wheel_ = 0;
};

}  // namespace velkora
