#include "ui/key_input.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <functional>
#include <utility>

#include "controls.h"
#include "main_start.h"
#include "one_shot.h"
#include "store/entry_table.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

// Set by make_next_prompt_controls_once_mapped for the next prompt.
bool controls_once_mapped = false;

// Dots for what is typed. The input method stays on, asked only to learn
// nothing: one told the field is hidden may step aside, and a phrase may be
// Japanese (books with such phrases must still open).
void mask_typing(QLineEdit* edit) {
  edit->setEchoMode(QLineEdit::Password);
  edit->setInputMethodHints(edit->inputMethodHints() & ~Qt::ImhHiddenText);
}

}  // namespace

void make_next_prompt_controls_once_mapped(bool on) { controls_once_mapped = on; }

Tkey_input_form::Tkey_input_form(QWidget* owner)
    : form(owner),
      Label1(make_fixed_label(this, QStringLiteral("パスワードを入力してください"), QRect(24, 16, 221 - 24, 20))),
      key_edit(nullptr),
      cancel_button(nullptr) {
  setWindowTitle(QStringLiteral("データ管理用パスワード"));
  set_outer_size(221, 120);
  centre_on_desktop();
  // The label is not measured, so the prompt reaches the screen before any
  // font is loaded.
  // An edit lays out its text, loading fonts, as soon as it is made; the
  // button follows it so that the focus chain keeps the order of making.
  auto make_controls = [this] {
    key_edit = make_edit(this, QRect(16, 40, 169, 20));
    mask_typing(key_edit);
    cancel_button =
        make_button(this, QStringLiteral("キャンセル"), QRect(72, 64, 75, 25), [this] { cancel_buttonClick(); });
    key_edit->installEventFilter(this);
    setTabOrder(key_edit, cancel_button);
    if (isVisible()) {
      key_edit->show();
      cancel_button->show();
    }
    key_edit->setFocus();
  };
  if (std::exchange(controls_once_mapped, false))
    // Once the window is on screen (before its first paint), or at the
    // latest when the prompt hides.
    new one_shot_filter(this, this, make_controls, [this](one_shot_filter& f, QObject* watched, QEvent* event) {
      if (watched == this) {
        if (event->type() == QEvent::Show && windowHandle()) f.watch(windowHandle());
        if (event->type() == QEvent::Hide) f.fire();
      } else if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        f.fire();
      }
    });
  else
    make_controls();
}

bool Tkey_input_form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == key_edit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      key_editKeyDown(key);
      return true;
    }
  }
  return form::eventFilter(watched, event);
}

void Tkey_input_form::key_editKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  std::optional<std::string> phrase = phrase_to_cp932(key_edit->text());
  if (!phrase) {
    ShowMessage(cp932_refusal_text());
    return;
  }
  wipe_text(accepted_);
  accepted_ = *phrase;
  wipe_text(*phrase);
  set_modal_result(mr_ok);
}

Tkey_input_form::~Tkey_input_form() { wipe_text(accepted_); }

void Tkey_input_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

int prompt_pass_phrase(QWidget* owner, std::string& typed, bool again) {
  Tkey_input_form prompt(owner);
  if (again) prompt.Label1->setText(QStringLiteral("もう一度入力してください"));
  const int result = prompt.show_modal();
  if (result == mr_ok) typed = prompt.accepted_phrase();
  prompt.key_edit->clear();
  return result;
}

}  // namespace velkora
