#include "ui/delet_data.h"

#include "field_captions.h"
#include "ui/main.h"
#include "ui/platform/text.h"

namespace velkora {

Tdelet_data_form::Tdelet_data_form(widget* owner, bool password_shown)
    : form(owner),
      target_name(make_label(this, "", 80, 16)),
      id_name(make_label(this, "", 80, 40)),
      passwd_name(make_label(this, "", 80, 64)),
      cancel_button(make_button(this, "やめとく", {168, 96, 145, 25}, [this] { cancel_buttonClick(); })),
      ok_button(make_button(this, "ほんっとうに削除してしまう", {8, 96, 145, 25}, [this] { ok_buttonClick(); })),
      password_shown_(password_shown) {
  const field_captions captions = make_field_captions(this, 16, 40, 64);
  Label1 = captions.target;
  Label2 = captions.id;
  Label3 = captions.passwd;
  set_caption("データの削除");
  set_outer_size(327, 156);
  set_cancel_button(*cancel_button);
  set_focus(*cancel_button);
}

void Tdelet_data_form::set_entry(std::string_view target, std::string_view id, std::string_view passwd) {
  set_label_text(*target_name, from_book(target));
  set_label_text(*id_name, from_book(id));
  set_label_text(*passwd_name, password_shown_ ? from_book(passwd) : std::string(password_mask));
}

void Tdelet_data_form::ok_buttonClick() { set_modal_result(mr_ok); }
void Tdelet_data_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

}  // namespace velkora
