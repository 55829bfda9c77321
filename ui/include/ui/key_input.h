// The pass phrase prompt. Enter in key_edit (with any modifier) is the only
// confirmation; cancel_button gives -1; Escape does nothing. Text that CP932
// cannot hold is refused with a message and the prompt stays open.
#pragma once

#include "ui/platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkora {

class Tkey_input_form : public form {
  Q_OBJECT
 public:
  explicit Tkey_input_form(QWidget* owner);

  void key_editKeyDown(int key);
  void cancel_buttonClick();

  QLabel* Label1;
  // Made in the constructor, except in the program's first prompt, which
  // makes them once it is on screen (see ui/src/main_start.h).
  QLineEdit* key_edit;
  QPushButton* cancel_button;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velkora
