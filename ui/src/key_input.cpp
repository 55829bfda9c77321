#include "ui/key_input.h"

#include <utility>

#include "main_start.h"
#include "store/book_format.h"
#include "store/entry_table.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

// Set by make_next_prompt_controls_once_mapped for the next prompt.
bool controls_once_mapped = false;

}  // namespace

void make_next_prompt_controls_once_mapped(bool on) { controls_once_mapped = on; }

Tkey_input_form::Tkey_input_form(widget* owner, std::string_view note)
    : form(owner), Label1(nullptr), key_edit(nullptr), cancel_button(nullptr) {
  const int down = note.empty() ? 0 : note_height;
  if (!note.empty()) note_label = make_fixed_label(this, note, {16, 10, 221 - 16, note_height - 4});
  Label1 = make_fixed_label(this, "パスワードを入力してください", {24, 16 + down, 221 - 24, 20});
  set_caption("データ管理用パスワード");
  set_outer_size(221, 120 + down);
  centre_on_desktop();
  // The label is not measured, so the prompt reaches the screen before any
  // font is loaded.
  // An edit lays out its text, loading fonts, as soon as it is made; the
  // button follows it so that the focus chain keeps the order of making.
  auto make_controls = [this, down] {
    key_edit = make_edit(this, {16, 40 + down, 169, 20});
    mask_phrase(*key_edit);
    on_enter(*key_edit, [this] { key_editKeyDown(); });
    cancel_button = make_button(this, "キャンセル", {72, 64 + down, 75, 25}, [this] { cancel_buttonClick(); });
    set_cancel_button(*cancel_button);
    set_tab_order({key_edit, cancel_button});
    set_focus(*key_edit);
  };
  if (std::exchange(controls_once_mapped, false))
    when_on_screen(make_controls);
  else
    make_controls();
}

void Tkey_input_form::key_editKeyDown() {
  std::string typed = edit_text(*key_edit);
  std::optional<std::string> phrase =
      open_book_format() == book_format::strong ? strong_phrase_bytes(typed) : phrase_to_cp932(typed);
  wipe_text(typed);
  if (!phrase) {
    ShowMessage(cp932_refusal_text());
    return;
  }
  wipe_text(accepted_);
  accepted_ = *phrase;
  wipe_text(*phrase);
  set_modal_result(mr_ok);
}

Tkey_input_form::~Tkey_input_form() { wipe_text(accepted_); }

void Tkey_input_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

int prompt_pass_phrase(widget* owner, std::string& typed, bool again, std::string_view note) {
  Tkey_input_form prompt(owner, note);
  if (again) set_label_text(*prompt.Label1, "もう一度入力してください");
  const int result = prompt.show_modal();
  if (result == mr_ok) typed = prompt.accepted_phrase();
  clear_edit(*prompt.key_edit);
  return result;
}

}  // namespace velkora
