// The main window: its design, show_data, the view commands and the layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

#include "store/entry_table.h"
#include "store/messages.h"
#include "support/ui_test_support.h"
#include "ui/main.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace velkora::test;

QStringList captions(const QList<QAction*>& actions) {
  QStringList texts;
  for (QAction* a : actions) texts << a->text();
  return texts;
}

TEST(main_form, OpensWithItsSizeGridFontMenusAndFocus) {
  Tmain_form window;
  EXPECT_EQ(main_form, &window);
  EXPECT_EQ(qt_window(window).windowTitle(), "Velkora");
  qt_window(window).show();
  QApplication::processEvents();
  EXPECT_EQ(outer_size(&qt_window(window)), QSize(471, 398));
  EXPECT_EQ(window.add_button->text(), "追加");
  EXPECT_EQ(window.change_button->text(), "変更");
  EXPECT_EQ(window.del_button->text(), "削除");
  EXPECT_EQ(window.passwd_grid->columnCount(), 3);
  EXPECT_EQ(window.passwd_grid->columnWidth(0), 135);
  EXPECT_EQ(window.passwd_grid->columnWidth(1), 149);
  EXPECT_EQ(window.passwd_grid->columnWidth(2), 149);
  EXPECT_EQ(window.passwd_grid->rowHeight(0), 20);
  EXPECT_EQ(window.passwd_grid->row(), 1);
  EXPECT_EQ(window.passwd_grid->col(), 0);
  EXPECT_EQ(qt_window(window).font().family(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(qt_window(window).font().pixelSize(), 12);
  EXPECT_EQ(QFontInfo(qt_window(window).font()).family(), "IPAPGothic")
      << "the substitution reaches the installed font";

  EXPECT_EQ(captions(window.MainMenu1->actions()), (QStringList{"データ(&D)", "設定(&E)", "バージョン(&V)"}));
  EXPECT_EQ(captions(window.File1->actions()),
            (QStringList{"データ追加(&A)", "データ変更(&C)", "データ削除(&D)", "CSV出力(&E)", "CSV入力(&I)",
                         "ほかのソフトから取り込み(&O)..."}));
  EXPECT_EQ(captions(window.P1->actions()),
            (QStringList{"管理パスワード変更(&C)", "表示(&D)", "データファイルの形式(&F)", "ロック(&L)\tCtrl+L",
                         "自動ロックの設定(&A)"}));
  EXPECT_EQ(window.V1->menu(), nullptr);
  for (QAction* a : {window.N1, window.C1, window.D1, window.CSVE1, window.CSVI1, window.C2, window.Show1, window.V1}) {
    EXPECT_TRUE(a->shortcut().isEmpty());
    EXPECT_FALSE(a->isCheckable());
  }

  EXPECT_EQ(qt_window(window).focusWidget(), window.passwd_grid);
}

TEST(main_form, TabOrder) {
  Tmain_form window;
  qt_window(window).show();
  QApplication::processEvents();
  window.passwd_grid->setFocus();
  std::vector<QWidget*> order;
  for (int i = 0; i < 5; ++i) {
    press_key(qt_window(window).focusWidget(), Qt::Key_Tab);
    order.push_back(qt_window(window).focusWidget());
  }
  EXPECT_EQ(order, (std::vector<QWidget*>{window.add_button, window.del_button, window.change_button, window.find_edit,
                                          window.passwd_grid}));
}

class main_form_layout : public ::testing::TestWithParam<QSize> {};

TEST_P(main_form_layout, ButtonsAndGridFollowTheClientArea) {
  Tmain_form window;
  qt_window(window).show();
  QApplication::processEvents();
  qt_window(window).resize(GetParam());
  QApplication::processEvents();
  const QSize client = qt_widget(window.client)->size();
  EXPECT_EQ(window.add_button->geometry(), QRect(5, 3, 65, 25));
  EXPECT_EQ(window.change_button->geometry(), QRect(75, 3, 65, 25));
  EXPECT_EQ(window.del_button->geometry(), QRect(client.width() - 70, 3, 65, 25));
  EXPECT_EQ(window.passwd_grid->geometry(), QRect(0, 33, client.width(), client.height() - 33 - 20));
  // The find field between the buttons, the status line under the grid.
  EXPECT_EQ(window.find_edit->geometry(), QRect(180, 5, std::max(client.width() - 70 - 190, 0), 21));
  EXPECT_EQ(window.find_label->geometry().left(), 150);
  EXPECT_EQ(window.status_label->geometry(), QRect(4, client.height() - 17, client.width() - 8, 17));
  EXPECT_EQ(qt_widget(window.client)->geometry().bottom(), qt_window(window).height() - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, main_form_layout, ::testing::Values(QSize(471, 398), QSize(900, 600), QSize(250, 200)));

TEST(main_form, ShowDataMasksUntilShow1) {
  Tmain_form window;
  entry_count = 0;
  append_entry("a", "b", "");
  append_entry("c", "d", "12345");
  append_entry("e", "f", std::string(40, 'p'));
  show_passwd = 0;
  show_data();
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(window.passwd_grid->cell(2, r), "**********");
  window.Show1->trigger();
  EXPECT_EQ(show_passwd, 1);
  EXPECT_EQ(window.passwd_grid->cell(2, 1), "");
  EXPECT_EQ(window.passwd_grid->cell(2, 2), "12345");
  EXPECT_EQ(window.passwd_grid->cell(2, 3), QString(40, 'p'));
  window.Show1->trigger();
  EXPECT_EQ(show_passwd, 0);
  EXPECT_EQ(window.passwd_grid->cell(2, 2), "**********");
  show_passwd = 7;  // only 1 shows passwords
  show_data();
  EXPECT_EQ(window.passwd_grid->cell(2, 2), "**********");
  window.Show1Click();
  EXPECT_EQ(show_passwd, 0);
  show_passwd = 0;
}

TEST(main_form, EmptyListShowsOneBlankRow) {
  Tmain_form window;
  entry_count = 0;
  show_data();
  EXPECT_EQ(window.passwd_grid->row_count(), 2);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(window.passwd_grid->cell(c, 1), "");
}

TEST(main_form, JapaneseFieldsShowDecoded) {
  Tmain_form window;
  entry_count = 0;
  append_entry("\x83\x81\x81\x5B\x83\x8B", "\x93\x63\x92\x86", "x");  // メール, 田中
  show_data();
  EXPECT_EQ(window.passwd_grid->cell(0, 1), "メール");
  EXPECT_EQ(window.passwd_grid->cell(1, 1), "田中");
}

TEST(main_form, VersionAndMessagesUseShowMessage) {
  Tmain_form window;
  box_answers boxes;
  window.V1->trigger();
  show_error(2, "/tmp/x.csv");
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), "Velkora Ver0.2");
  EXPECT_EQ(boxes.asked[0].kind, box_kind::message);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].caption), application_title());
  EXPECT_EQ(QString::fromStdString(boxes.asked[1].text), "データファイルを開けません /tmp/x.csv");
}

}  // namespace
}  // namespace velkora
