// The delete confirmation dialog: the entry's three fields, the password as
// the grid shows it, "ほんっとうに削除してしまう" (result 1) and "やめとく"
// (result -1), which has the focus first. Shows only. Main thread only.
#pragma once

#include <string_view>

#include "ui/platform/form.h"

class QLabel;
class QPushButton;

namespace velkora {

class Tdelet_data_form : public form {
  Q_OBJECT
 public:
  // password_shown: the password is shown in clear, as the grid does while
  // passwords are shown; otherwise as the grid's mask.
  explicit Tdelet_data_form(QWidget* owner, bool password_shown = false);

  // Shows the fields (CP932 bytes).
  void set_entry(std::string_view target, std::string_view id, std::string_view passwd);

  void ok_buttonClick();
  void cancel_buttonClick();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* target_name;
  QLabel* id_name;
  QLabel* passwd_name;
  QPushButton* cancel_button;  // made first: first in tab order
  QPushButton* ok_button;

 private:
  bool password_shown_;
};

}  // namespace velkora
