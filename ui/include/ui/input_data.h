// The entry input dialog of the add and change commands: three edits, the
// password one masked unless passwords are shown, no length limit of the
// edits' own, "ＯＫ" (result 1) and "やめとく" (result -1), and below them
// the password generator (its controls after the buttons in tab order).
//
// Text goes in as the open book's stored bytes (CP932, or UTF-8 in a strong
// book) through set_entry and comes out through entered(). A field the user
// did not edit comes out as the bytes that went in, even bytes that do not
// decode (shown without them); a field the user edited comes out as typed,
// even when it reads as it did. Typed text must fit the open book's format
// (check_field in ui/src/field_rule.h): otherwise ok_buttonClick names the field
// and what is wrong, and the dialog stays open. No I/O. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "store/entry_table.h"
#include "store/password_generator.h"
#include "ui/platform/controls.h"
#include "ui/platform/form.h"
#include "ui/platform/text.h"

namespace velkora {

struct field_check;

class Tinput_data_form : public form {
 public:
  // password_shown: the password edit shows its text, as the grid does
  // while passwords are shown; otherwise it masks it.
  explicit Tinput_data_form(widget* owner, bool password_shown = false);
  ~Tinput_data_form() override;

  void set_entry(std::string_view target, std::string_view id, std::string_view passwd);
  // The three texts as stored bytes, as OK accepted them (before OK: as they
  // stand); nothing when one cannot be stored as it stands.
  std::optional<entry_row> entered() const;

  // Stretches the edits to 2 pixels from the right edge.
  void FormResize();
  void ok_buttonClick();
  void cancel_buttonClick();

  // The password generator below the buttons (ui/src/input_generator.cpp):
  // its choices go in and come out; gen_buttonClick fills the password edit
  // with a new password drawn by them, or says why it cannot.
  void set_recipe(const password_recipe& recipe);
  // The choices as the controls stand (a length that is no number: the one
  // set).
  password_recipe recipe() const;
  void gen_buttonClick();
  bool generated() const { return generated_; }
  // The user typed into an edit or generated a password: what a lock must
  // not drop.
  bool holds_typed_text() const;
  // What was typed, as the edits hold it (UTF-8), and which of them were
  // typed into, for a dialog opened again over the same entry.
  struct typed_texts {
    std::array<std::string, 3> texts;
    std::array<bool, 3> typed{};
    bool generated = false;
    ~typed_texts();
  };
  typed_texts typed() const;
  // After set_entry: the edits hold those texts again, and what was typed
  // counts as typed.
  void restore_typed(const typed_texts& typed);
  // What the generator adds to the dialog's height.
  static constexpr int generator_height = 56;

  label* Label1;
  label* Label2;
  label* Label3;
  edit* target_edit;
  edit* id_edit;
  edit* passwd_edit;
  button* ok_button;
  button* cancel_button;
  button* gen_button = nullptr;
  label* length_label = nullptr;
  edit* length_edit = nullptr;
  check_box* lower_check = nullptr;
  check_box* upper_check = nullptr;
  check_box* digits_check = nullptr;
  check_box* symbols_check = nullptr;

 private:
  // The bytes set_entry gave each edit.
  std::array<std::string, 3> given_;
  std::optional<entry_row> accepted_;  // what OK converted, so it converts once
  password_recipe recipe_;             // as set: what a length that is no number means
  bool generated_ = false;             // the password edit holds a generated one
  std::array<bool, 3> restored_{};     // typed before the dialog was opened again
  void make_generator();
  // The three fields' bytes, or why the first that cannot be stored as it
  // stands is refused.
  struct checked_entry {
    std::optional<entry_row> row;
    std::string refusal;
  };
  checked_entry converted() const;
  // The field's bytes: as given until the user edits it, then as
  // check_field (ui/src/field_rule.h) takes what was typed.
  field_check field_bytes(int index, const edit& field) const;
};

}  // namespace velkora
