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

QString file_dialog::execute() {
  if (auto& stand_in = current_stand_in()) return stand_in(kind_);
  QFileDialog dialog(owner_);
  dialog.setFont(form_font());
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (kind_ == file_dialog_kind::save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a name that does not exist is accepted
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

file_dialog_stand_in set_file_dialog_stand_in(file_dialog_stand_in stand_in) {
  return std::exchange(current_stand_in(), std::move(stand_in));
}

}  // namespace velkora
