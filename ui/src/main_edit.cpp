// Entry editing and pass phrase change commands of the main window.
#include <memory>
#include <optional>
#include <string>

#include "held_dialog.h"
#include "shown_entries.h"
#include "status_line.h"
#include "store/book_format.h"
#include "store/csv.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/settings.h"
#include "ui/delet_data.h"
#include "ui/entry_rule.h"
#include "ui/input_data.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/form.h"
#include "ui/platform/string_grid.h"

namespace velkora {
namespace {

// Over the upper left part of the main window (outer sizes).
void place_over_main_form(form& dialog) {
  const design_rect main = main_form->outer_rect();
  dialog.move_outer_over(*main_form, main.width / 8, main.height / 10);
}

const char* entry_gone_text() {
  return "選んだデータが、読み込み直したデータファイルに見つかりません（別のプログラムで変更または削除されたようです）"
         "。"
         "何も変更していません。一覧から選び直してください。";
}

// The entry the grid's current row selects, or -1 for the header row and
// the blank row of an empty list.
int selected_index() { return entry_at_row(current_row(*main_form->passwd_grid)); }

// The texts of the entry a dialog shows. The prompt before a save may load
// the book anew, so the command then finds the entry the user saw again
// rather than trust its old index.
struct shown_entry {
  explicit shown_entry(int at) : index(at), row(entry_texts(at)) {}
  ~shown_entry() { wipe_row(row); }
  shown_entry(const shown_entry&) = delete;
  shown_entry& operator=(const shown_entry&) = delete;

  // Its index now; -1, and the user told, when the table no longer holds it.
  int index_now() const {
    const int now = find_entry(row, index);
    if (now < 0) ShowMessage(entry_gone_text());
    return now;
  }

  const int index;
  entry_row row;
};

// The generator's choices last used are the next dialog's.
void keep_generator_choices(const Tinput_data_form& dialog, program_settings settings) {
  if (!dialog.generated() || dialog.recipe() == settings.recipe) return;
  settings.recipe = dialog.recipe();
  if (!save_settings(settings)) say_status("パスワード生成の設定を保存できませんでした");
}

// The entry dialog on screen and the entry it changes (null for an add).
struct open_entry_dialog {
  Tinput_data_form* dialog = nullptr;
  const entry_row* changing = nullptr;
};
open_entry_dialog open_dialog;

// Shows the input dialog, holding what was typed before a lock when given;
// the texts when it was confirmed and a save may follow.
std::optional<entry_row> ask_entry(const entry_row* current, const Tinput_data_form::typed_texts* typed = nullptr) {
  Tinput_data_form dialog(main_form, show_passwd == 1);
  if (current) dialog.set_entry(current->target, current->id, current->passwd);
  if (typed) dialog.restore_typed(*typed);
  const program_settings settings = load_settings();
  dialog.set_recipe(settings.recipe);
  place_over_main_form(dialog);
  const book_format typed_for = open_book_format();
  open_dialog = {&dialog, current};
  const int result = dialog.show_modal();
  open_dialog = {};
  keep_generator_choices(dialog, settings);
  if (result != mr_ok) return std::nullopt;
  std::optional<entry_row> row = dialog.entered();
  if (row && !ready_to_save()) {
    wipe_row(*row);
    return std::nullopt;
  }
  std::string refusal;
  if (row && !follow_open_format(*row, typed_for, refusal)) {
    ShowMessage(refusal);
    return std::nullopt;
  }
  return row;
}

void add_entry(const Tinput_data_form::typed_texts* typed) {
  if (entry_count >= table_capacity) return show_error(msg_table_full, "");
  std::optional<entry_row> row = ask_entry(nullptr, typed);
  if (!row) return;
  if (entry_count >= table_capacity) {  // the book just unlocked is full
    wipe_row(*row);
    return show_error(msg_table_full, "");
  }
  append_entry(row->target, row->id, row->passwd);
  wipe_row(*row);
  show_and_save();
}

void change_entry(int index, const Tinput_data_form::typed_texts* typed) {
  if (index < 0) return;
  const shown_entry shown(index);
  std::optional<entry_row> row = ask_entry(&shown.row, typed);
  if (!row) return;
  const int now = shown.index_now();
  if (now >= 0) replace_entry(now, row->target, row->id, row->passwd);
  wipe_row(*row);
  if (now >= 0) show_and_save();
}

}  // namespace

void Tmain_form::add_buttonClick() { add_entry(nullptr); }

void Tmain_form::change_buttonClick() { change_entry(selected_index(), nullptr); }

std::unique_ptr<held_entry_dialog> hold_entry_dialog() {
  if (!open_dialog.dialog || !open_dialog.dialog->holds_typed_text()) return nullptr;
  auto held = std::make_unique<held_entry_dialog>();
  held->changing = open_dialog.changing != nullptr;
  if (held->changing) held->original = *open_dialog.changing;
  held->typed = open_dialog.dialog->typed();
  return held;
}

void reopen_entry_dialog(const held_entry_dialog& held) {
  if (!held.changing) return add_entry(&held.typed);
  const int now = find_entry(held.original, 0);
  if (now < 0) return ShowMessage(entry_gone_text());
  change_entry(now, &held.typed);
}

void Tmain_form::del_buttonClick() {
  const int index = selected_index();
  if (index < 0) return;
  const shown_entry shown(index);
  Tdelet_data_form dialog(this, show_passwd == 1);
  dialog.set_entry(shown.row.target, shown.row.id, shown.row.passwd);
  place_over_main_form(dialog);
  if (dialog.show_modal() != mr_ok || !ready_to_save()) return;
  const int now = shown.index_now();
  if (now < 0) return;
  remove_entry(now);
  show_and_save();
}

void Tmain_form::change_pass_buttonClick() {
  if (!MessageBox("パスワードを変更すると，現在のデータの状態で保存されてしまいます", "Caution!")) return;
  if (ask_pass_phrase() != mr_ok) return;
  save_data();
  say_saved("新しいパスワードで保存しました");
}

}  // namespace velkora
