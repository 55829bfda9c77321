// Qt's own texts in Japanese once the application is set up, while the texts
// the program sets itself stay as they are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "support/ui_test_support.h"
#include "ui/key_input.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/file_dialogs.h"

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
  EXPECT_EQ(file_dialog(nullptr, kind).execute(), QString());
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

}  // namespace
}  // namespace velkora
