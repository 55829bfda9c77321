// Which entries the main window's grid shows: those the find field's text
// finds (ui/src/search_text.h), in the table's order, which finding never
// changes. Every command reads its entry through entry_at_row, so it acts
// on the entry in the row the user sees. Main thread only.
#pragma once

#include <string_view>
#include <vector>

namespace velkora {

// The indexes of the entries the typed text finds, in the table's order.
std::vector<int> entries_found(std::string_view typed);

// Remembers the indexes show_data wrote to the grid, row 1 first.
void set_shown_entries(std::vector<int> shown);

// The index of the entry grid row `row` shows; -1 for the header row and
// the blank row of an empty list.
int entry_at_row(int row);

}  // namespace velkora
