#include "ui/key_input.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {

Tkey_input_form::Tkey_input_form(QWidget* owner)
    : form(owner),
      Label1(new QLabel(QStringLiteral("パスワードを入力してください"), this)),
      key_edit(new QLineEdit(this)),
      cancel_button(new QPushButton(QStringLiteral("キャンセル"), this)) {
  setWindowTitle(QStringLiteral("データ管理用パスワード"));
  set_outer_size(221, 120);
  centre_on_desktop();
  Label1->move(24, 16);
  Label1->adjustSize();
  key_edit->setGeometry(16, 40, 169, 20);
  cancel_button->setGeometry(72, 64, 75, 25);
  key_edit->installEventFilter(this);
  connect(cancel_button, &QPushButton::clicked, this, [this] { cancel_buttonClick(); });
  setTabOrder(key_edit, cancel_button);
  key_edit->setFocus();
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
  if (!to_cp932(key_edit->text())) {
    ShowMessage(cp932_refusal_text());
    return;
  }
  set_modal_result(mr_ok);
}

void Tkey_input_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

}  // namespace velkora
