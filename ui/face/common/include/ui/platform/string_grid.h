// A grid of text cells with one fixed header row (row 0) and no fixed
// column, addressed as (column, row) with body rows from 1.
//
// The current cell is (current_col, current_row). The click action runs when
// the left button is released after a press on a body cell, and whenever the
// keyboard moves the current cell (arrows, Home, End, page keys, with or
// without Shift; Ctrl with Home, End, the page keys, Left and Right). Ctrl+Up
// and Ctrl+Down only scroll. A press on the header runs nothing, nor does the
// second press of a double click. A drag (or Shift+press) extends the
// highlighted range while the current cell stays where the button went down;
// Shift with a key moves the current cell and keeps the range's other
// corner. Cells are not editable; columns can be resized by dragging header
// borders, rows cannot. Scroll bars appear when the rows or the columns do
// not fit; the keyboard and set_current scroll the current cell into view, a
// click only once the button is up, so that nothing moves under a pressed
// button. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/platform/controls.h"

namespace velkora {

// col_count columns, body rows = row_count - 1 (at least one).
string_grid* make_string_grid(widget* parent, int col_count, int row_count);

// Header included.
int row_count(const string_grid& g);
// Lowering the count to or below the current row moves the current row to
// the new last row, keeping the column, without running the click action.
void set_row_count(string_grid& g, int count);

int current_col(const string_grid& g);
int current_row(const string_grid& g);
// Moves the current cell (and collapses the range) without running the
// click action.
void set_current(string_grid& g, int col, int row);

// Row 0 is the header.
void set_cell(string_grid& g, int col, int row, std::string_view text);
std::string cell_text(const string_grid& g, int col, int row);

void set_col_width(string_grid& g, int col, int width);
// Every column's width.
void set_default_col_width(string_grid& g, int width);
// The body rows' and the header's height.
void set_default_row_height(string_grid& g, int height);

void on_click(string_grid& g, std::function<void()> action);
// Enter (with no modifier), or the second press of a double click on a body
// cell (the first made it current), runs the open action; the Delete key
// runs the delete action. Neither moves the current cell.
void on_open(string_grid& g, std::function<void()> action);
void on_delete_key(string_grid& g, std::function<void()> action);

}  // namespace velkora
