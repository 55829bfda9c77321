// The CSV commands: the question before an import replaces the book, and
// the save and open file dialogs over a folder of sample files, with Qt's
// own texts in Japanese. screenshots.cmake renders the two dialogs under
// Xvfb on the X11 platform.
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "shots.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/file_dialogs.h"

namespace velkora::shots {
namespace {

void save_file_dialog(shot_context& shot, file_dialog_kind kind) {
  QTemporaryDir folder;
  for (const char* name : {"パスワード一覧.csv", "backup-2024.csv", "メモ.txt"}) {
    QFile file(folder.filePath(QString::fromUtf8(name)));
    file.open(QIODevice::WriteOnly);
  }
  auto dialog = make_file_dialog(nullptr, kind);
  dialog->setDirectory(folder.path());
  dialog->resize(640, 340);
  shot.save(dialog.get());
}

}  // namespace

VELKORA_SHOT(box_csv_replace) {
  auto box = make_box(box_kind::ok_cancel,
                      QStringLiteral("現在のデータ16件を、CSVファイルの3件ですべて置き換えます。\nよろしいですか？"),
                      QStringLiteral("CSV入力"));
  shot.save(box.get());
}

VELKORA_SHOT(file_dialog_save) { save_file_dialog(shot, file_dialog_kind::save); }

VELKORA_SHOT(file_dialog_open) { save_file_dialog(shot, file_dialog_kind::open); }

}  // namespace velkora::shots
