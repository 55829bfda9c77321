// The entry input dialog of the add and change commands: three edits in
// clear, no length limit, "ＯＫ" (result 1) and "やめとく" (result -1).
//
// Text goes in as CP932 bytes through set_entry and comes out through
// entered(). ok_buttonClick accepts only text CP932 can hold: otherwise it
// says so and the dialog stays open. No I/O. Main thread only.
#pragma once

#include <optional>
#include <string_view>

#include "store/entry_table.h"
#include "ui/platform/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkora {

class Tinput_data_form : public form {
  Q_OBJECT
 public:
  explicit Tinput_data_form(QWidget* owner);

  void set_entry(std::string_view target, std::string_view id, std::string_view passwd);
  // The three texts as CP932 bytes, uncut; nothing when one cannot be held.
  std::optional<entry_row> entered() const;

  // Stretches the edits to 2 pixels from the right edge.
  void FormResize();
  void ok_buttonClick();
  void cancel_buttonClick();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* target_edit;
  QLineEdit* id_edit;
  QLineEdit* passwd_edit;
  QPushButton* ok_button;
  QPushButton* cancel_button;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace velkora
