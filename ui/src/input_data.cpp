#include "ui/input_data.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "controls.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

QLineEdit* make_field_edit(QWidget* parent, int top) { return make_edit(parent, QRect(72, top, 217, 20)); }

// Fields are named by the grid's column titles, as the CSV messages name them.
QString refused_text(int field, char32_t refused) {
  return QStringLiteral("%1 の欄の%2").arg(QString::fromLatin1(column_titles[field]), cp932_refusal_text(refused));
}

QString too_long_text(int field) {
  return QStringLiteral("%1 の欄が長すぎます。%2")
      .arg(QString::fromLatin1(column_titles[field]), cp932_length_text(field_text_max));
}

}  // namespace

Tinput_data_form::Tinput_data_form(QWidget* owner, bool password_shown)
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
  passwd_edit->setEchoMode(password_shown ? QLineEdit::Normal : QLineEdit::Password);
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

cp932_conversion Tinput_data_form::field_bytes(int index, const QLineEdit* edit) const {
  if (!edit->isModified()) return {given_[static_cast<std::size_t>(index)]};
  return to_cp932(edit->text());
}

std::optional<entry_row> Tinput_data_form::entered() const {
  if (accepted_) return accepted_;
  return converted().row;
}

Tinput_data_form::checked_entry Tinput_data_form::converted() const {
  const QLineEdit* const edits[] = {target_edit, id_edit, passwd_edit};
  entry_row row;
  std::string* const fields[] = {&row.target, &row.id, &row.passwd};
  for (int i = 0; i < 3; ++i) {
    cp932_conversion bytes = field_bytes(i, edits[i]);
    QString refusal;
    if (!bytes.bytes)
      refusal = refused_text(i, bytes.refused);
    else if (bytes.bytes->size() > static_cast<std::size_t>(field_text_max))
      refusal = too_long_text(i);
    if (!refusal.isEmpty()) {
      if (bytes.bytes) wipe_text(*bytes.bytes);
      wipe_row(row);
      return {std::nullopt, refusal};
    }
    fields[i]->swap(*bytes.bytes);
  }
  return {std::move(row), QString()};
}

void Tinput_data_form::FormResize() {
  for (QLineEdit* edit : {target_edit, id_edit, passwd_edit}) edit->resize(width() - edit->x() - 2, edit->height());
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

void Tinput_data_form::resizeEvent(QResizeEvent* event) {
  form::resizeEvent(event);
  FormResize();
}

}  // namespace velkora
