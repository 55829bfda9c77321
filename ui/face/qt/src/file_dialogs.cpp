#include "ui/platform/file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <utility>

#include "box_on_screen.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/qt_windows.h"

namespace velkora {
namespace {

file_dialog_stand_in& current_stand_in() {
  static file_dialog_stand_in stand_in;
  return stand_in;
}

// The columns of Qt's file model in the dialog's detail view.
enum file_column { name_column, size_column, type_column, date_column };

// Qt formats sizes and dates in the desktop's locale, not the default one
// that names the types, so they would come out in English on most desktops.
class japanese_file_details : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const int column = index.column();
    if (role != Qt::DisplayRole || !files || (column != size_column && column != date_column))
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    if (column == size_column) return japanese.formattedDataSize(files->size(source));
    return japanese.toString(files->lastModified(source), QLocale::ShortFormat);
  }
};

// Widens the detail columns to what they show once the folder's details are
// in; a column the user made wider stays so.
void fit_detail_columns(QFileDialog& dialog) {
  auto* view = dialog.findChild<QTreeView*>();
  auto* model = dialog.proxyModel();
  if (!view || !model) return;
  auto* refit = new QTimer(&dialog);
  refit->setSingleShot(true);
  refit->setInterval(0);
  QObject::connect(refit, &QTimer::timeout, view, [view] {
    for (int column : {size_column, type_column, date_column}) {
      const int shown = static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column);
      const int wanted = std::max(shown, view->header()->sectionSizeHint(column));
      if (view->columnWidth(column) < wanted) view->setColumnWidth(column, wanted);
    }
  });
  auto schedule = [refit] { refit->start(); };
  QObject::connect(model, &QAbstractItemModel::dataChanged, refit, schedule);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, refit, schedule);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, refit, schedule);
  view->header()->setStretchLastSection(false);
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
  dialog->setProxyModel(new japanese_file_details(dialog.get()));
  fit_detail_columns(*dialog);
  dialog->resize(file_dialog_size);
  return dialog;
}

std::string file_dialog::execute() {
  if (auto& stand_in = current_stand_in()) return stand_in(kind_);
  auto dialog = make_file_dialog(qt_parent(owner_), kind_);
  const box_on_screen shown;
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return QFile::encodeName(dialog->selectedFiles().front()).toStdString();
}

std::string path_text(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))).toStdString();
}

file_dialog_stand_in set_file_dialog_stand_in(file_dialog_stand_in stand_in) {
  return std::exchange(current_stand_in(), std::move(stand_in));
}

}  // namespace velkora
