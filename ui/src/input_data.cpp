#include "ui/input_data.h"

#include "field_captions.h"
#include "field_rule.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

edit* make_field_edit(widget* parent, int top) { return make_edit(parent, {72, top, 217, 20}); }

}  // namespace

Tinput_data_form::Tinput_data_form(widget* owner, bool password_shown)
    : form(owner),
      target_edit(make_field_edit(this, 8)),
      id_edit(make_field_edit(this, 40)),
      passwd_edit(make_field_edit(this, 72)),
      ok_button(make_button(this, "ＯＫ", {48, 104, 105, 25}, [this] { ok_buttonClick(); })),
      cancel_button(make_button(this, "やめとく", {184, 104, 105, 25}, [this] { cancel_buttonClick(); })) {
  const field_captions captions = make_field_captions(this, 16, 48, 80);
  Label1 = captions.target;
  Label2 = captions.id;
  Label3 = captions.passwd;
  set_caption("データ入力");
  set_masked(*passwd_edit, !password_shown);
  make_generator();
  set_tab_order({target_edit, id_edit, passwd_edit, ok_button, cancel_button, gen_button, length_edit, lower_check,
                 upper_check, digits_check, symbols_check});
  set_cancel_button(*cancel_button);
  set_outer_size(340, 168 + generator_height);
  FormResize();
  on_resize = [this] { FormResize(); };
  set_focus(*target_edit);
}

Tinput_data_form::~Tinput_data_form() {
  for (std::string& g : given_) wipe_text(g);
  if (accepted_) wipe_row(*accepted_);
}

void Tinput_data_form::set_entry(std::string_view target, std::string_view id, std::string_view passwd) {
  const std::string_view bytes[] = {target, id, passwd};
  edit* const edits[] = {target_edit, id_edit, passwd_edit};
  generated_ = false;
  restored_ = {};
  for (int i = 0; i < 3; ++i) {
    wipe_text(given_[i]);
    given_[i] = bytes[i];
    std::string shown = from_book(bytes[i], undecodable::drop);
    set_edit_text(*edits[i], shown);
    wipe_text(shown);
  }
}

field_check Tinput_data_form::field_bytes(int index, const edit& field) const {
  const bool typed_here = (index == 2 && generated_) || restored_[static_cast<std::size_t>(index)];
  if (!edit_modified(field) && !typed_here) return {given_[static_cast<std::size_t>(index)], std::string()};
  std::string typed = edit_text(field);
  field_check checked = check_field(index, typed);
  wipe_text(typed);
  return checked;
}

std::optional<entry_row> Tinput_data_form::entered() const {
  if (accepted_) return accepted_;
  return converted().row;
}

Tinput_data_form::checked_entry Tinput_data_form::converted() const {
  const edit* const edits[] = {target_edit, id_edit, passwd_edit};
  entry_row row;
  std::string* const fields[] = {&row.target, &row.id, &row.passwd};
  for (int i = 0; i < 3; ++i) {
    field_check checked = field_bytes(i, *edits[i]);
    if (!checked.bytes) {
      wipe_row(row);
      return {std::nullopt, checked.refusal};
    }
    fields[i]->swap(*checked.bytes);
    wipe_text(*checked.bytes);
  }
  return {std::move(row), std::string()};
}

bool Tinput_data_form::holds_typed_text() const {
  const typed_texts now = typed();
  return now.typed[0] || now.typed[1] || now.typed[2];
}

Tinput_data_form::typed_texts::~typed_texts() {
  for (std::string& t : texts) wipe_text(t);
}

Tinput_data_form::typed_texts Tinput_data_form::typed() const {
  const edit* const edits[] = {target_edit, id_edit, passwd_edit};
  typed_texts now;
  now.generated = generated_;
  for (std::size_t i = 0; i < 3; ++i) {
    now.typed[i] = edit_modified(*edits[i]) || restored_[i] || (i == 2 && generated_);
    if (now.typed[i]) now.texts[i] = edit_text(*edits[i]);
  }
  return now;
}

void Tinput_data_form::restore_typed(const typed_texts& typed) {
  edit* const edits[] = {target_edit, id_edit, passwd_edit};
  for (std::size_t i = 0; i < 3; ++i)
    if (typed.typed[i]) {
      set_edit_text(*edits[i], typed.texts[i]);
      restored_[i] = true;
    }
  generated_ = typed.generated;
}

void Tinput_data_form::FormResize() {
  const int width = bounds(*this).width;
  for (edit* field : {target_edit, id_edit, passwd_edit}) {
    design_rect place = bounds(*field);
    place.width = width - place.left - 2;
    set_bounds(*field, place);
  }
}

void Tinput_data_form::ok_buttonClick() {
  if (accepted_) wipe_row(*accepted_);
  checked_entry checked = converted();
  accepted_ = std::move(checked.row);
  if (!accepted_) {
    ShowMessage(checked.refusal);
    return;
  }
  set_modal_result(mr_ok);
}

void Tinput_data_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

}  // namespace velkora
