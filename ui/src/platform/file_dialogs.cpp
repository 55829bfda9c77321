#include "ui/platform/file_dialogs.h"

#include <QFileDialog>
#include <utility>

#include "ui/platform/form.h"

namespace velkora {
namespace {

file_dialog_stand_in& current_stand_in() {
  static file_dialog_stand_in stand_in;
  return stand_in;
}

}  // namespace

std::unique_ptr<QFileDialog> make_file_dialog(QWidget* owner, file_dialog_kind kind) {
  auto dialog = std::make_unique<QFileDialog>(owner);
  dialog->setFont(form_font());
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  if (kind == file_dialog_kind::save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
  } else {
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);  // a name that does not exist is accepted
  }
  return dialog;
}

QString file_dialog::execute() {
  if (auto& stand_in = current_stand_in()) return stand_in(kind_);
  auto dialog = make_file_dialog(owner_, kind_);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().front();
}

file_dialog_stand_in set_file_dialog_stand_in(file_dialog_stand_in stand_in) {
  return std::exchange(current_stand_in(), std::move(stand_in));
}

}  // namespace velkora
