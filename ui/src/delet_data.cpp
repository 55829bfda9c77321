#include "ui/delet_data.h"

#include <QLabel>
#include <QPushButton>

#include "controls.h"
#include "ui/main.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

void show_field(QLabel* label, std::string_view cp932_text) {
  label->setText(from_cp932(cp932_text));
  label->adjustSize();
}

}  // namespace

Tdelet_data_form::Tdelet_data_form(QWidget* owner, bool password_shown)
    : form(owner),
      target_name(make_label(this, QString(), 80, 16)),
      id_name(make_label(this, QString(), 80, 40)),
      passwd_name(make_label(this, QString(), 80, 64)),
      cancel_button(
          make_button(this, QStringLiteral("やめとく"), QRect(168, 96, 145, 25), [this] { cancel_buttonClick(); })),
      ok_button(make_button(this, QStringLiteral("ほんっとうに削除してしまう"), QRect(8, 96, 145, 25),
                            [this] { ok_buttonClick(); })),
      password_shown_(password_shown) {
  const field_captions captions = make_field_captions(this, 16, 40, 64);
  Label1 = captions.target;
  Label2 = captions.id;
  Label3 = captions.passwd;
  setWindowTitle(QStringLiteral("データの削除"));
  set_outer_size(327, 156);
  cancel_button->setFocus();
}

void Tdelet_data_form::set_entry(std::string_view target, std::string_view id, std::string_view passwd) {
  show_field(target_name, target);
  show_field(id_name, id);
  show_field(passwd_name, password_shown_ ? passwd : std::string_view(password_mask));
}

void Tdelet_data_form::ok_buttonClick() { set_modal_result(mr_ok); }
void Tdelet_data_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

}  // namespace velkora
