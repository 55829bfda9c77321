// The delete confirmation dialog: the entry's three fields, the password as
// the grid shows it, "ほんっとうに削除してしまう" (result 1) and "やめとく"
// (result -1), which has the focus first. Shows only. Main thread only.
#pragma once

#include <string_view>

#include "ui/platform/controls.h"
#include "ui/platform/form.h"

namespace velkora {

class Tdelet_data_form : public form {
 public:
  // password_shown: the password is shown in clear, as the grid does while
  // passwords are shown; otherwise as the grid's mask.
  explicit Tdelet_data_form(widget* owner, bool password_shown = false);

  // Shows the fields (the open book's stored bytes, from_book).
  void set_entry(std::string_view target, std::string_view id, std::string_view passwd);

  void ok_buttonClick();
  void cancel_buttonClick();

  label* Label1;
  label* Label2;
  label* Label3;
  label* target_name;
  label* id_name;
  label* passwd_name;
  button* cancel_button;  // made first: first in tab order
  button* ok_button;

 private:
  bool password_shown_;
};

}  // namespace velkora
