// The entry input dialog of the add and change commands: three edits in
// clear, no length limit, "ＯＫ" (result 1) and "やめとく" (result -1).
//
// Text goes in as CP932 bytes through set_entry and comes out through
// entered(). A field the user did not edit comes out as the bytes that went
// in, even bytes that do not decode (shown without them); a field the user
// edited comes out as typed, even when it reads as it did. Typed text must
// be text CP932 can hold: otherwise ok_buttonClick says so and the dialog
// stays open. No I/O. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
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
  ~Tinput_data_form() override;

  void set_entry(std::string_view target, std::string_view id, std::string_view passwd);
  // The three texts as CP932 bytes, uncut, as OK accepted them (before OK:
  // as they stand); nothing when one cannot be held.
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

 private:
  // The CP932 bytes set_entry gave each edit.
  std::array<std::string, 3> given_;
  std::optional<entry_row> accepted_;  // what OK converted, so it converts once
  std::optional<entry_row> converted() const;
  // The field's bytes: as given until the user edits it (isModified).
  std::optional<std::string> field_bytes(int index, const QLineEdit* edit) const;
};

}  // namespace velkora
