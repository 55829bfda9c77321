// The pass phrase prompt. key_edit shows a dot for each character typed.
// Enter in key_edit (with any modifier) is the only confirmation;
// cancel_button, or Escape, gives -1. For a classic book the phrase becomes
// CP932 bytes, and text that CP932 cannot hold is refused with a message
// and the prompt stays open; for a strong book (store/book_format.h) it
// becomes the bytes of strong_phrase_bytes (ui/platform/text.h).
#pragma once

#include <string>
#include <string_view>

#include "ui/platform/controls.h"
#include "ui/platform/form.h"

namespace velkora {

// Shows a prompt owned by `owner` modally, labelled "もう一度入力してください"
// when `again`, with the note (two short lines at most) above the label
// when there is one; on Enter `typed` receives the phrase it accepted, and
// the edit is cleared either way. The prompt's modal result.
int prompt_pass_phrase(widget* owner, std::string& typed, bool again = false, std::string_view note = {});

class Tkey_input_form : public form {
 public:
  // A note makes the prompt taller by note_height, the note on top.
  explicit Tkey_input_form(widget* owner, std::string_view note = {});
  static constexpr int note_height = 34;

  ~Tkey_input_form() override;

  // Enter in key_edit.
  void key_editKeyDown();
  void cancel_buttonClick();

  // The pass phrase as bytes, as Enter accepted it (empty before).
  const std::string& accepted_phrase() const { return accepted_; }

  label* note_label = nullptr;
  label* Label1;
  // Made in the constructor, except in the program's first prompt, which
  // makes them once it is on screen (see ui/src/main_start.h).
  edit* key_edit;
  button* cancel_button;

 private:
  std::string accepted_;
};

}  // namespace velkora
