// The question at a new book's first save: which format to save it in.
// "強い形式で保存" (the strong format, preselected: it has the focus and
// takes Enter), "従来の形式で保存" (classic) and "やめとく", each with one
// line on what it means. Shows only. Main thread only.
#pragma once

#include "store/book_format.h"
#include "ui/platform/controls.h"
#include "ui/platform/form.h"

namespace velkora {

// Whether a new book's first save asks for the format with
// Tnew_book_form (new_book_key_confirmed in ui/src/new_pass_phrase.h). On
// in the program (run_program); off, and every new book classic, until
// turned on.
void offer_strong_format_to_new_books(bool on);
bool strong_format_offered_to_new_books();

class Tnew_book_form : public form {
 public:
  explicit Tnew_book_form(widget* owner);

  // The format chosen once the result is mr_ok.
  book_format chosen() const { return chosen_; }

  void strong_buttonClick();
  void classic_buttonClick();
  void cancel_buttonClick();

  label* Label1;
  label* strong_label;
  label* classic_label;
  button* strong_button;  // made first: first in tab order
  button* classic_button;
  button* cancel_button;

 private:
  book_format chosen_ = book_format::strong;
};

}  // namespace velkora
