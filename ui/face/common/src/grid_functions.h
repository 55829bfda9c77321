// The grid functions of the vocabulary, written once over the face's
// string_grid, which has members of the same names. Each face includes this
// in one source, after its string_grid.
#pragma once

#include <utility>

namespace velkora {

int row_count(const string_grid& g) { return g.row_count(); }
void set_row_count(string_grid& g, int count) { g.set_row_count(count); }
int current_col(const string_grid& g) { return g.col(); }
int current_row(const string_grid& g) { return g.row(); }
void set_current(string_grid& g, int col, int row) { g.set_current(col, row); }
void set_cell(string_grid& g, int col, int row, std::string_view text) { g.set_cell(col, row, text); }
std::string cell_text(const string_grid& g, int col, int row) { return g.cell_text(col, row); }
void set_col_width(string_grid& g, int col, int width) { g.set_col_width(col, width); }
void set_default_col_width(string_grid& g, int width) { g.set_default_col_width(width); }
void set_default_row_height(string_grid& g, int height) { g.set_default_row_height(height); }
void on_click(string_grid& g, std::function<void()> action) { g.on_click = std::move(action); }
void on_open(string_grid& g, std::function<void()> action) { g.on_open = std::move(action); }
void on_delete_key(string_grid& g, std::function<void()> action) { g.on_delete = std::move(action); }

}  // namespace velkora
