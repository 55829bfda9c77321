// Qt's own texts in Japanese once the application is set up, while the texts
// the program sets itself stay as they are.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <memory>

#include "support/ui_test_support.h"
#include "ui/key_input.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace velkora::test;

bool translation_installed() {
  return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm");
}

#define SKIP_WITHOUT_TRANSLATION() \
  if (!translation_installed()) GTEST_SKIP() << "qtbase_ja.qm is not installed (qt6-translations-l10n)"

// The caption of the dialog execute() really shows, closed unchosen.
QString shown_caption(file_dialog_kind kind) {
  QString caption;
  QTimer::singleShot(0, [&caption] {
    if (auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      caption = shown->windowTitle();
      shown->reject();
    }
  });
  EXPECT_EQ(file_dialog(nullptr, kind).execute(), "");
  return caption;
}

TEST(qt_translation, FileDialogsCarryJapaneseCaptions) {
  SKIP_WITHOUT_TRANSLATION();
  temp_cwd dir;
  EXPECT_EQ(shown_caption(file_dialog_kind::save), "名前を付けて保存");
  EXPECT_EQ(shown_caption(file_dialog_kind::open), "開く");
}

TEST(qt_translation, EditContextMenuIsJapanese) {
  SKIP_WITHOUT_TRANSLATION();
  Tkey_input_form prompt(nullptr);
  std::unique_ptr<QMenu> menu(prompt.key_edit->createStandardContextMenu());
  QStringList texts;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(texts, QStringList({"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除",
                                "すべてを選択"}));
}

TEST(qt_translation, OurButtonTextsStay) {
  SKIP_WITHOUT_TRANSLATION();
  auto ask = make_box(box_kind::ok_cancel, "t", "c");
  EXPECT_EQ(ask->button(QMessageBox::Ok)->text(), "OK");
  EXPECT_EQ(ask->button(QMessageBox::Cancel)->text(), "キャンセル");
  Tkey_input_form prompt(nullptr);
  EXPECT_EQ(prompt.cancel_button->text(), "キャンセル");
}

// The dialog's detail row of a file, once Qt's file model has filled it in.
QStringList detail_row(QFileDialog& dialog, const QString& name) {
  QAbstractItemModel* model = dialog.proxyModel();
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QModelIndex root = dialog.findChild<QTreeView*>()->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
      if (model->index(row, 0, root).data().toString() != name) continue;
      QStringList cells;
      for (int column = 0; column < 4; ++column) cells << model->index(row, column, root).data().toString();
      if (!cells[2].isEmpty()) return cells;
    }
  }
  return {};
}

// A file of n bytes last changed at 2026-12-15 16:25 local time.
void make_file(const QString& path, int n) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(n, 'a'));
  file.flush();  // before the time is set, or closing would set it anew
  ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(16, 25)), QFileDevice::FileModificationTime));
}

// Sizes, dates and type names the Japanese way, whatever locale the tests
// run in (C on most machines), and wide enough to be read whole.
TEST(qt_translation, FileDialogDetailsAreJapaneseAndUncut) {
  SKIP_WITHOUT_TRANSLATION();
  temp_cwd dir;
  make_file("list.csv", 695);
  make_file("memo.txt", 2048);
  auto dialog = make_file_dialog(nullptr, file_dialog_kind::open);
  dialog->setDirectory(QDir::currentPath());
  dialog->show();
  // Type names come from the system's MIME database, whose Japanese wording
  // differs between releases.
  const QString csv_type = QMimeDatabase().mimeTypeForName("text/csv").comment();
  const QString text_type = QMimeDatabase().mimeTypeForName("text/plain").comment();
  for (const QString& type : {csv_type, text_type})
    EXPECT_TRUE(std::any_of(type.begin(), type.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
        << type.toStdString();
  EXPECT_EQ(detail_row(*dialog, "list.csv").join(" | ").toStdString(),
            ("list.csv | 695 バイト | " + csv_type + " | 2026/12/15 16:25").toStdString());
  EXPECT_EQ(detail_row(*dialog, "memo.txt").join(" | ").toStdString(),
            ("memo.txt | 2.00 KiB | " + text_type + " | 2026/12/15 16:25").toStdString());
  QApplication::processEvents();
  auto* view = dialog->findChild<QTreeView*>();
  for (int column = 1; column < 4; ++column) {
    SCOPED_TRACE(column);
    EXPECT_GE(view->columnWidth(column), static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column));
  }
  const int used = view->header()->length();
  EXPECT_LE(used, view->viewport()->width()) << "the dialog opens too narrow for its columns";
}

}  // namespace
}  // namespace velkora
