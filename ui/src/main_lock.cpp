#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "held_dialog.h"
#include "lock.h"
#include "status_line.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/forget_book.h"
#include "store/settings.h"
#include "ui/input_data.h"
#include "ui/key_input.h"
#include "ui/lock_settings.h"
#include "ui/main.h"
#include "ui/platform/away.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/form.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

bool locked = false;

// Why a lock now would lose something; empty when nothing. An entry
// dialog's typed text is kept by the session's lock (held_dialog.h).
std::string lock_blocker(lock_sign sign) {
  if (box_showing()) return "メッセージまたはファイルの選択が表示されている";
  for (form* shown : modal_forms()) {
    const auto* input = dynamic_cast<const Tinput_data_form*>(shown);
    if (input && input->holds_typed_text() && sign != lock_sign::session) return "入力中のデータがある";
    // A prompt is typed into, or holds up a command that carries what was
    // typed before it (an entry waiting for its save).
    if (dynamic_cast<const Tkey_input_form*>(shown)) return "パスワードの入力中である";
  }
  if (table_unsaved() || key_unsaved()) return "保存されていない変更がある";
  return {};
}

// What the user saw, brought back after the phrase. The find text may name
// an entry, so it is wiped once used.
struct held_view {
  std::string find;
  int col = 0, row = 1;
  ~held_view() { wipe_text(find); }
};

void restore(Tmain_form& w, held_view& view) {
  set_edit_text(*w.find_edit, view.find);
  show_data();
  set_current(*w.passwd_grid, view.col, std::min(view.row, row_count(*w.passwd_grid) - 1));
}

// Asked when キャンセル at the lock's prompt would end the program with an
// entry dialog's typed text held.
const char* drop_held_question() { return "ロックする前に入力していたデータは失われます。終了しますか？"; }

void lock_now(const std::shared_ptr<held_entry_dialog>& held) {
  Tmain_form& w = *main_form;
  held_view view;
  view.find = edit_text(*w.find_edit);
  view.col = current_col(*w.passwd_grid);
  view.row = current_row(*w.passwd_grid);
  forget_clipboard_now();
  forget_book();
  clear_edit(*w.find_edit);
  show_data();
  say_status("ロック中です");
  while (!unlock_loop(unlock_moment::after_lock)) {
    if (!held || MessageBox(drop_held_question(), {}, question::risky)) {
      locked = false;
      return w.close_window();
    }
  }
  locked = false;
  restore(w, view);
  say_status("ロックを解除しました");
  if (held) reopen_entry_dialog(*held);
}

}  // namespace

void lock_if_nothing_lost(lock_sign sign) {
  if (locked || !main_form) return;
  const std::string why = lock_blocker(sign);
  if (!why.empty()) return say_status(arg_text("%1ため、ロックしていません", {why}));
  locked = true;
  std::shared_ptr<held_entry_dialog> held = hold_entry_dialog();
  end_modal_forms(mr_cancel);
  run_after_modal_loops([held] { lock_now(held); });
}

void watch_for_lock() {
  const std::chrono::seconds idle(lock_idle_seconds(load_settings()));
  watch_idle(idle, [] { lock_if_nothing_lost(lock_sign::idle); });
  watch_session_lock([] { lock_if_nothing_lost(lock_sign::session); });
}

void Tmain_form::LockClick() { lock_if_nothing_lost(lock_sign::command); }

void Tmain_form::LockSettingsClick() {
  program_settings settings = load_settings();
  Tlock_settings_form dialog(this);
  dialog.set_minutes(settings.lock_minutes);
  dialog.move_outer_over(*this, outer_rect().width / 8, outer_rect().height / 10);
  if (dialog.show_modal() != mr_ok) return;
  settings.lock_minutes = dialog.minutes();
  settings.lock_seconds = 0;  // the dialog's choice holds
  if (!save_settings(settings)) return say_status("設定を保存できませんでした");
  watch_for_lock();
  say_status(settings.lock_minutes == 0
                 ? std::string("時間では自動ロックしません")
                 : arg_text("%1分操作しないとロックします", {std::to_string(settings.lock_minutes)}));
}

}  // namespace velkora
