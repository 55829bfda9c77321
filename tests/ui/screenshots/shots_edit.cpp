// The entry dialogs, each opened by its real command over the main window
// with sample entries and left by its cancel button, so nothing is saved;
// and the messages its OK gives for text it cannot store as typed.
#include <QLineEdit>
#include <QMessageBox>
#include <cstdio>

#include "shots.h"
#include "ui/input_data.h"
#include "ui/main.h"
#include "ui/qt/qt_face.h"

namespace velkora::shots {
namespace {

// Runs the command on a main window with sample entries, row `row` current,
// and pictures the dialog it opens.
void shoot_command(shot_context& shot, void (Tmain_form::*command)(), int row) {
  Tmain_form window;
  window.FormCreate();
  sample_entries();
  show_data();
  window.passwd_grid->set_current(0, row);
  modal_stand_in old = set_modal_stand_in([&](form& dialog) {
    shot.save(&qt_window(dialog));
    dialog.set_modal_result(mr_cancel);
  });
  (window.*command)();
  set_modal_stand_in(std::move(old));
}

// Types into the add dialog, presses OK, and pictures the message it shows.
void shoot_refusal(shot_context& shot, const QString& target, const QString& passwd) {
  Tmain_form window;
  window.FormCreate();
  box_answers boxes;
  modal_stand_in old = set_modal_stand_in([&](form& dialog) {
    auto& input = dynamic_cast<Tinput_data_form&>(dialog);
    input.target_edit->setText(target);
    input.passwd_edit->setText(passwd);
    input.ok_buttonClick();
    dialog.set_modal_result(mr_cancel);
  });
  window.add_buttonClick();
  set_modal_stand_in(std::move(old));
  if (boxes.asked.empty()) return (void)std::fprintf(stderr, "screenshots: OK showed no message\n");
  auto box = make_box(box_kind::message, QString::fromStdString(boxes.asked.front().text),
                      title_from_program_path(QStringLiteral("velkora")));
  shot.save(box.get());
}

}  // namespace

VELKORA_SHOT(input_data_add) { shoot_command(shot, &Tmain_form::add_buttonClick, 1); }

VELKORA_SHOT(input_data_change) { shoot_command(shot, &Tmain_form::change_buttonClick, 2); }

VELKORA_SHOT(delet_data) { shoot_command(shot, &Tmain_form::del_buttonClick, 2); }

VELKORA_SHOT(box_look_alike) { shoot_refusal(shot, QStringLiteral("メール"), QStringLiteral("ab〜cd")); }

// 41 bytes: ten full-width characters, a space, ten more.
VELKORA_SHOT(box_too_long) {
  shoot_refusal(shot, QStringLiteral("株式会社サンプル商事 オンラインバンキング"), QStringLiteral("p"));
}

}  // namespace velkora::shots
