#include "ui/input_data.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

QLineEdit* make_field_edit(QWidget* parent, int top) { return make_edit(parent, QRect(72, top, 217, 20)); }

}  // namespace

Tinput_data_form::Tinput_data_form(QWidget* owner)
    : form(owner),
      target_edit(make_field_edit(this, 8)),
      id_edit(make_field_edit(this, 40)),
      passwd_edit(make_field_edit(this, 72)),
      ok_button(make_button(this, QStringLiteral("ＯＫ"), QRect(48, 104, 105, 25), [this] { ok_buttonClick(); })),
      cancel_button(
          make_button(this, QStringLiteral("やめとく"), QRect(184, 104, 105, 25), [this] { cancel_buttonClick(); })) {
  const field_captions captions = make_field_captions(this, 16, 48, 80);
  Label1 = captions.target;
  Label2 = captions.id;
  Label3 = captions.passwd;
  setWindowTitle(QStringLiteral("データ入力"));
  setTabOrder(target_edit, id_edit);
  setTabOrder(id_edit, passwd_edit);
  setTabOrder(passwd_edit, ok_button);
  setTabOrder(ok_button, cancel_button);
  set_outer_size(340, 168);
  FormResize();
  target_edit->setFocus();
}

Tinput_data_form::~Tinput_data_form() {
  for (std::string& g : given_) wipe_text(g);
  if (accepted_) wipe_row(*accepted_);
}

void Tinput_data_form::set_entry(std::string_view target, std::string_view id, std::string_view passwd) {
  const std::string_view bytes[] = {target, id, passwd};
  QLineEdit* const edits[] = {target_edit, id_edit, passwd_edit};
  for (int i = 0; i < 3; ++i) {
    wipe_text(given_[i]);
    given_[i] = bytes[i];
    edits[i]->setText(from_cp932(bytes[i], undecodable::drop));
  }
}

std::optional<std::string> Tinput_data_form::field_bytes(int index, const QLineEdit* edit) const {
  if (!edit->isModified()) return given_[static_cast<std::size_t>(index)];
  return to_cp932(edit->text());
}

std::optional<entry_row> Tinput_data_form::entered() const {
  if (accepted_) return accepted_;
  return converted();
}

std::optional<entry_row> Tinput_data_form::converted() const {
  auto target = field_bytes(0, target_edit);
  auto id = field_bytes(1, id_edit);
  auto passwd = field_bytes(2, passwd_edit);
  if (!target || !id || !passwd) return std::nullopt;
  return entry_row{std::move(*target), std::move(*id), std::move(*passwd)};
}

void Tinput_data_form::FormResize() {
  for (QLineEdit* edit : {target_edit, id_edit, passwd_edit}) edit->resize(width() - edit->x() - 2, edit->height());
}

void Tinput_data_form::ok_buttonClick() {
  if (accepted_) wipe_row(*accepted_);
  accepted_ = converted();
  if (!accepted_) {
    ShowMessage(cp932_refusal_text());
    return;
  }
  set_modal_result(mr_ok);
}

void Tinput_data_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

void Tinput_data_form::resizeEvent(QResizeEvent* event) {
  form::resizeEvent(event);
  FormResize();
}

}  // namespace velkora
