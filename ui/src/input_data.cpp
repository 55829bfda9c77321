#include "ui/input_data.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialog_labels.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

QLineEdit* make_edit(QWidget* parent, int top) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(72, top, 217, 20);
  return edit;
}

}  // namespace

Tinput_data_form::Tinput_data_form(QWidget* owner)
    : form(owner),
      Label1(make_label(this, QStringLiteral("ターゲット"), 8, 16)),
      Label2(make_label(this, QStringLiteral("ID"), 24, 48)),
      Label3(make_label(this, QStringLiteral("Password"), 8, 80)),
      target_edit(make_edit(this, 8)),
      id_edit(make_edit(this, 40)),
      passwd_edit(make_edit(this, 72)),
      ok_button(new QPushButton(QStringLiteral("ＯＫ"), this)),
      cancel_button(new QPushButton(QStringLiteral("やめとく"), this)) {
  setWindowTitle(QStringLiteral("データ入力"));
  ok_button->setGeometry(48, 104, 105, 25);
  cancel_button->setGeometry(184, 104, 105, 25);
  connect(ok_button, &QPushButton::clicked, this, [this] { ok_buttonClick(); });
  connect(cancel_button, &QPushButton::clicked, this, [this] { cancel_buttonClick(); });
  setTabOrder(target_edit, id_edit);
  setTabOrder(id_edit, passwd_edit);
  setTabOrder(passwd_edit, ok_button);
  setTabOrder(ok_button, cancel_button);
  set_outer_size(340, 168);
  FormResize();
  target_edit->setFocus();
}

void Tinput_data_form::set_entry(std::string_view target, std::string_view id, std::string_view passwd) {
  target_edit->setText(from_cp932(target));
  id_edit->setText(from_cp932(id));
  passwd_edit->setText(from_cp932(passwd));
}

std::optional<entry_row> Tinput_data_form::entered() const {
  auto target = to_cp932(target_edit->text());
  auto id = to_cp932(id_edit->text());
  auto passwd = to_cp932(passwd_edit->text());
  if (!target || !id || !passwd) return std::nullopt;
  return entry_row{std::move(*target), std::move(*id), std::move(*passwd)};
}

void Tinput_data_form::FormResize() {
  for (QLineEdit* edit : {target_edit, id_edit, passwd_edit})
    edit->resize(width() - edit->x() - 2, edit->height());
}

void Tinput_data_form::ok_buttonClick() {
  if (!entered()) {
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
