// The find field of the main window and the rows it leaves in the grid.
#include <string>

#include "search_text.h"
#include "shown_entries.h"
#include "store/entry_table.h"
#include "ui/main.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

std::vector<int> shown_entries;

bool found_in(int index, std::string_view typed) {
  return search_matches(from_book(entry_text(index, field_target)), typed) ||
         search_matches(from_book(entry_text(index, field_id)), typed);
}

}  // namespace

std::vector<int> entries_found(std::string_view typed) {
  std::vector<int> found;
  for (int i = 0; i < entry_count; ++i)
    if (typed.empty() || found_in(i, typed)) found.push_back(i);
  return found;
}

void set_shown_entries(std::vector<int> shown) { shown_entries = std::move(shown); }

int entry_at_row(int row) {
  if (row < 1 || row > static_cast<int>(shown_entries.size())) return -1;
  const int index = shown_entries[static_cast<std::size_t>(row - 1)];
  return index < entry_count ? index : -1;
}

void Tmain_form::find_editChange() {
  set_current(*passwd_grid, current_col(*passwd_grid), 1);
  show_data();
}

void Tmain_form::find_editEscape() {
  clear_edit(*find_edit);
  set_focus(*passwd_grid);
}

void Tmain_form::FindClick() {
  set_focus(*find_edit);
  select_all_text(*find_edit);
}

}  // namespace velkora
