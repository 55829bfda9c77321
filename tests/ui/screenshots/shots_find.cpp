// The find field, the status line, the prompt's notes, the generator and the
// lock, each reached through the real window and commands.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "shots.h"
#include "store/password_generator.h"
#include "ui/input_data.h"
#include "ui/key_input.h"
#include "ui/lock_settings.h"
#include "ui/main.h"
#include "ui/platform/test_seams.h"
#include "ui/qt/qt_face.h"

namespace velkora::shots {
namespace {

// A main window with the sample entries, the text typed into find.
void main_with_found(Tmain_form& window, const QString& typed) {
  window.FormCreate();
  sample_entries();
  show_passwd = 0;
  window.find_edit->setText(typed);
  show_data();
}

void save_prompt(shot_context& shot, const char* note) {
  Tkey_input_form prompt(nullptr, note);
  shot.save(&qt_window(prompt));
}

}  // namespace

VELKORA_SHOT(main_found_copied) {
  Tmain_form window;
  main_with_found(window, QStringLiteral("ｵﾝﾗｲﾝ"));
  window.passwd_grid->set_current(2, 1);
  window.passwd_gridClick();
  shot.save(&qt_window(window));
  run_out_clipboard_time();
}

VELKORA_SHOT(main_copy_cleared) {
  Tmain_form window;
  main_with_found(window, QString());
  window.passwd_grid->set_current(1, 2);
  window.passwd_gridClick();
  run_out_clipboard_time();
  shot.save(&qt_window(window));
}

VELKORA_SHOT(main_found_nothing) {
  Tmain_form window;
  main_with_found(window, QStringLiteral("ないもの"));
  shot.save(&qt_window(window));
}

VELKORA_SHOT(prompt_new_book) { save_prompt(shot, "データファイルがないので、\nこのフォルダに新しく作ります。"); }

VELKORA_SHOT(prompt_wrong) { save_prompt(shot, "パスワードが違います。\n入力し直してください。"); }

VELKORA_SHOT(prompt_locked) { save_prompt(shot, "ロックしました。\nキャンセルすると終了します。"); }

VELKORA_SHOT(input_data_generated) {
  Tmain_form window;
  window.FormCreate();
  show_passwd = 1;
  modal_stand_in old = set_modal_stand_in([&](form& dialog) {
    auto& input = dynamic_cast<Tinput_data_form&>(dialog);
    input.target_edit->setText(QStringLiteral("ショップ"));
    input.id_edit->setText(QStringLiteral("yamada"));
    input.gen_buttonClick();
    shot.save(&qt_window(dialog));
    dialog.set_modal_result(mr_cancel);
  });
  window.add_buttonClick();
  set_modal_stand_in(std::move(old));
  show_passwd = 0;
}

VELKORA_SHOT(lock_settings) {
  Tlock_settings_form dialog(nullptr);
  dialog.set_minutes(10);
  shot.save(&qt_window(dialog));
}

// The status line's other words, as the commands leave them.
void save_with_status(shot_context& shot, const QString& said) {
  Tmain_form window;
  main_with_found(window, QString());
  window.status_label->setText(said);
  shot.save(&qt_window(window));
}

VELKORA_SHOT(main_lock_waits) {
  save_with_status(shot, QStringLiteral("入力中のデータがあるため、ロックしていません"));
}

VELKORA_SHOT(main_saved) { save_with_status(shot, QStringLiteral("保存しました（4件）")); }

VELKORA_SHOT(main_save_refused) {
  save_with_status(shot, QStringLiteral("保存できませんでした。変更はまだデータファイルに入っていません"));
}

}  // namespace velkora::shots
