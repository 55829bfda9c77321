// A list of rows of text in columns under a header, each row with a check
// box at its start: the user checks or unchecks a row with a click on its
// box, or with Space on the current row (a fresh press only, as a button
// takes it). Texts are not editable; a row is chosen with the arrow keys or
// a click. Scroll bars appear when the rows or columns do not fit. Main
// thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/platform/controls.h"

namespace velkora {

struct list_column {
  std::string title;
  int width;  // design pixels
};

check_list* make_check_list(widget* parent, design_rect place, const std::vector<list_column>& columns);
// Replaces every row: one text per column and its box as checked says
// (checked[i] for row i), without running the check action.
void set_list_rows(check_list& l, const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& checked);
int list_row_count(const check_list& l);
bool row_checked(const check_list& l, int row);
// Runs after the user checked or unchecked a row.
void on_check(check_list& l, std::function<void()> action);

}  // namespace velkora
