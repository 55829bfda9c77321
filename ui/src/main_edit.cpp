// Entry editing and pass phrase change commands of the main window.
#include <optional>

#include "store/csv.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "ui/delet_data.h"
#include "ui/input_data.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/string_grid.h"

namespace velkora {
namespace {

// Over the upper left part of the main window (outer sizes).
void place_over_main_form(form& dialog) {
  const QSize main_size = outer_size(main_form);
  dialog.move(main_form->x() + main_size.width() / 8, main_form->y() + main_size.height() / 10);
}

// The entry the grid's current row selects, or -1 for the header row and
// the blank row of an empty list.
int selected_index() {
  const int row = main_form->passwd_grid->row();
  return row >= 1 && row <= entry_count ? row - 1 : -1;
}

// Shows the input dialog; the texts when it was confirmed and a save may
// follow.
std::optional<entry_row> ask_entry(const entry* current) {
  Tinput_data_form dialog(main_form, show_passwd == 1);
  if (current) dialog.set_entry(field_text(current->target), field_text(current->id), field_text(current->passwd));
  place_over_main_form(dialog);
  if (dialog.show_modal() != mr_ok) return std::nullopt;
  std::optional<entry_row> row = dialog.entered();
  if (row && !ready_to_save()) {
    wipe_row(*row);
    return std::nullopt;
  }
  return row;
}

}  // namespace

void Tmain_form::add_buttonClick() {
  if (entry_count >= table_capacity) return show_error(msg_table_full, "");
  std::optional<entry_row> row = ask_entry(nullptr);
  if (!row) return;
  if (entry_count >= table_capacity) {  // the book just unlocked is full
    wipe_row(*row);
    return show_error(msg_table_full, "");
  }
  append_entry(row->target, row->id, row->passwd);
  wipe_row(*row);
  show_and_save();
}

void Tmain_form::change_buttonClick() {
  const int index = selected_index();
  if (index < 0) return;
  std::optional<entry_row> row = ask_entry(&entry_table[index]);
  if (!row) return;
  replace_entry(index, row->target, row->id, row->passwd);
  wipe_row(*row);
  show_and_save();
}

void Tmain_form::del_buttonClick() {
  const int index = selected_index();
  if (index < 0) return;
  Tdelet_data_form dialog(this, show_passwd == 1);
  const entry& e = entry_table[index];
  dialog.set_entry(field_text(e.target), field_text(e.id), field_text(e.passwd));
  place_over_main_form(dialog);
  if (dialog.show_modal() != mr_ok || !ready_to_save()) return;
  remove_entry(index);
  show_and_save();
}

void Tmain_form::change_pass_buttonClick() {
  if (!MessageBox(QStringLiteral("パスワードを変更すると，現在のデータの状態で保存されてしまいます"),
                  QStringLiteral("Caution!")))
    return;
  if (ask_pass_phrase() != mr_ok) return;
  save_data();
}

}  // namespace velkora
