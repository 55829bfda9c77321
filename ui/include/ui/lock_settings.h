// The 設定 dialog of the idle lock: the minutes without input before the
// book locks itself (0: never), "ＯＫ" (result 1) and "やめとく" (result -1,
// Escape too). ＯＫ takes only a whole number from 0 to lock_minutes_max;
// otherwise it says so and the dialog stays open. No I/O. Main thread only.
#pragma once

#include "ui/platform/controls.h"
#include "ui/platform/form.h"

namespace velkora {

class Tlock_settings_form : public form {
 public:
  explicit Tlock_settings_form(widget* owner);

  void set_minutes(int minutes);
  // As ＯＫ accepted them.
  int minutes() const { return minutes_; }

  void ok_buttonClick();
  void cancel_buttonClick();

  label* Label1;
  label* Label2;
  edit* minutes_edit;
  label* Label3;
  button* ok_button;
  button* cancel_button;

 private:
  int minutes_ = 0;
};

}  // namespace velkora
