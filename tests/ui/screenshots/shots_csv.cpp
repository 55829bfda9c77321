// The CSV commands: the question before an import replaces the book, and
// the save and open file dialogs over a folder of sample files, with Qt's
// own texts in Japanese. screenshots.cmake renders the two dialogs under
// Xvfb on the X11 platform.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include "shots.h"
#include "ui/qt/qt_face.h"

namespace velkora::shots {
namespace {

// A folder of files of a few types and sizes, last changed at one moment.
void fill_sample_folder(const QTemporaryDir& folder) {
  const struct {
    const char* name;
    int bytes;
    char fill;
  } files[] = {{"パスワード一覧.csv", 695, ' '},
               {"backup-2024.csv", 12340, ' '},
               {"メモ.txt", 2048, ' '},
               {"ReZodiz.dat", 1268, '\0'}};
  for (const auto& f : files) {
    QFile file(folder.filePath(QString::fromUtf8(f.name)));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(f.bytes, f.fill));
    file.flush();
    file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(16, 25)), QFileDevice::FileModificationTime);
  }
}

void save_file_dialog(shot_context& shot, file_dialog_kind kind) {
  QTemporaryDir folder;
  fill_sample_folder(folder);
  auto dialog = make_file_dialog(nullptr, kind);
  dialog->setDirectory(folder.path());
  dialog->show();
  // The file model fills in types and sizes from a thread of its own.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 1500) QApplication::processEvents(QEventLoop::AllEvents, 50);
  shot.save(dialog.get());
}

}  // namespace

VELKORA_SHOT(box_csv_replace) {
  auto box = make_box(box_kind::ok_cancel_risky,
                      QStringLiteral("現在のデータ16件を、CSVファイルの3件ですべて置き換えます。\nよろしいですか？"),
                      QStringLiteral("CSV入力"));
  shot.save(box.get());
}

VELKORA_SHOT(file_dialog_save) { save_file_dialog(shot, file_dialog_kind::save); }

VELKORA_SHOT(file_dialog_open) { save_file_dialog(shot, file_dialog_kind::open); }

}  // namespace velkora::shots
